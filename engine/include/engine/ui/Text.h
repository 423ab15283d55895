#pragma once
// Canvas text for the front end to draw inside the object's RectTransform. An empty font name
// means the front end's default font.
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/ui/TextAnchor.h"

#include <string>

namespace Engine {

template <class T> class TypeBuilder;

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

} // namespace Engine
