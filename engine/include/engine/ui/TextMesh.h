#pragma once
// World-space text for the front end to draw at the object's position. An empty font name means
// the front end's default font.
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/ui/TextAnchor.h"

#include <string>

namespace Engine {

template <class T> class TypeBuilder;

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
