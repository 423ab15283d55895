#pragma once
// Text for the front end to draw: canvas Text inside a RectTransform, and world-space TextMesh.
// An empty font name means the front end's default font.
#include "engine/content/Json.h"
#include "engine/core/Component.h"

#include <string>

namespace Engine {

template <class T> class TypeBuilder;

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8
};

enum class TextAlignment { Left = 0, Center = 1, Right = 2 };

class Text : public Component {
public:
    static void Reflect(TypeBuilder<Text>& t);

    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    const std::string& Font() const { return _font; }
    void Font(std::string font) { _font = std::move(font); }
    // In canvas units; never below 0.
    int FontSize() const { return _fontSize > 0 ? _fontSize : 0; }
    void FontSize(int size) { _fontSize = size > 0 ? size : 0; }
    Engine::Color Color() const { return _color; }
    void Color(const Engine::Color& color) { _color = color; }
    TextAnchor Alignment() const { return _alignment; }
    void Alignment(TextAnchor alignment) { _alignment = alignment; }
    bool RaycastTarget() const { return _raycastTarget; }
    void RaycastTarget(bool value) { _raycastTarget = value; }

private:
    std::string _text;
    std::string _font;
    int _fontSize = 14;
    Engine::Color _color{0.196f, 0.196f, 0.196f, 1.f};
    TextAnchor _alignment = TextAnchor::UpperLeft;
    bool _raycastTarget = true;
};

class TextMesh : public Component {
public:
    static void Reflect(TypeBuilder<TextMesh>& t);

    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    const std::string& Font() const { return _font; }
    void Font(std::string font) { _font = std::move(font); }
    // 0 means the font's own size.
    int FontSize() const { return _fontSize > 0 ? _fontSize : 0; }
    void FontSize(int size) { _fontSize = size > 0 ? size : 0; }
    // World units per font unit.
    float CharacterSize() const { return _characterSize; }
    void CharacterSize(float size) { _characterSize = size; }
    Engine::Color Color() const { return _color; }
    void Color(const Engine::Color& color) { _color = color; }
    // Which point of the text block sits at the object's position.
    TextAnchor Anchor() const { return _anchor; }
    void Anchor(TextAnchor anchor) { _anchor = anchor; }
    TextAlignment Alignment() const { return _alignment; }
    void Alignment(TextAlignment alignment) { _alignment = alignment; }

private:
    std::string _text;
    std::string _font;
    int _fontSize = 0;
    float _characterSize = 1.f;
    Engine::Color _color{1.f};
    TextAnchor _anchor = TextAnchor::UpperLeft;
    TextAlignment _alignment = TextAlignment::Left;
};

} // namespace Engine
