#include "engine/ui/RectTransform.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace Engine {

void RectTransform::Reflect(TypeBuilder<RectTransform>& t) {
    t.Field("_anchoredPosition", &RectTransform::_anchoredPosition)
        .Field("_sizeDelta", &RectTransform::_sizeDelta)
        .Field("_anchorMin", &RectTransform::_anchorMin)
        .Field("_anchorMax", &RectTransform::_anchorMax)
        .Field("_pivot", &RectTransform::_pivot);
}

Canvas* RectTransform::GetCanvas() const {
    return gameObject().GetComponentInParent<Canvas>();
}

float RectTransform::ScaleFactor() const {
    Canvas* canvas = GetCanvas();
    return canvas ? canvas->ScaleFactor() : 1.f;
}

Rect RectTransform::LocalRect() const {
    Rect parent = ParentRect();
    glm::vec2 size = (_anchorMax - _anchorMin) * parent.size + _sizeDelta;
    return Rect{-size * _pivot, size};
}

Rect RectTransform::ParentRect() const {
    for (const Transform* t = transform().Parent(); t; t = t->Parent()) {
        GameObject& go = t->gameObject();
        if (Canvas* canvas = go.GetComponent<Canvas>()) return Rect{{0, 0}, canvas->Size()};
        if (RectTransform* rt = go.GetComponent<RectTransform>()) return rt->CanvasRect();
    }
    return Rect{{0, 0}, Canvas::ScreenSize()};
}

glm::vec2 RectTransform::AnchorReference(const Rect& parent) const {
    glm::vec2 aMin = parent.position + _anchorMin * parent.size;
    glm::vec2 aMax = parent.position + _anchorMax * parent.size;
    return aMin + (aMax - aMin) * _pivot;
}

Rect RectTransform::CanvasRect() const {
    if (Canvas* canvas = gameObject().GetComponent<Canvas>()) return Rect{{0, 0}, canvas->Size()};
    Rect parent = ParentRect();
    glm::vec2 size = (_anchorMax - _anchorMin) * parent.size + _sizeDelta;
    glm::vec2 pivot = AnchorReference(parent) + _anchoredPosition;
    return Rect{pivot - size * _pivot, size};
}

Rect RectTransform::ScreenRect() const {
    float scale = ScaleFactor();
    Rect r = CanvasRect();
    return Rect{r.position * scale, r.size * scale};
}

glm::vec2 RectTransform::ScreenPosition() const {
    Rect r = CanvasRect();
    return (r.position + r.size * _pivot) * ScaleFactor();
}

void RectTransform::SetScreenPosition(const glm::vec2& pixels) {
    if (gameObject().GetComponent<Canvas>()) return; // a canvas always fills the screen
    _anchoredPosition = pixels / ScaleFactor() - AnchorReference(ParentRect());
}

} // namespace Engine
