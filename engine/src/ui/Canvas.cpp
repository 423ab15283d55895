#include "engine/ui/Canvas.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Runtime.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
constexpr glm::vec2 kDefaultScreen{1080.f, 1920.f};

glm::vec2& Screen() {
    static glm::vec2 size = [] {
        Runtime::AddResetHook([] { Screen() = kDefaultScreen; });
        return kDefaultScreen;
    }();
    return size;
}

bool Positive(float v) {
    return std::isfinite(v) && v > 0.f;
}
} // namespace

// ---- Canvas -----------------------------------------------------------------------------------

glm::vec2 Canvas::ScreenSize() {
    return Screen();
}

void Canvas::ScreenSize(const glm::vec2& pixels) {
    if (!Positive(pixels.x) || !Positive(pixels.y))
        throw ArgumentException("The screen size must be positive");
    Screen() = pixels;
}

float Canvas::ScaleFactor() const {
    float factor = _scaleFactor;
    if (_scaleMode == CanvasScaleMode::ScaleWithScreenSize) {
        glm::vec2 screen = ScreenSize();
        if (!Positive(_referenceResolution.x) || !Positive(_referenceResolution.y)) return 1.f;
        // Blend in log space so that a screen twice as wide and half as high comes out even.
        float match = std::clamp(std::isfinite(_matchWidthOrHeight) ? _matchWidthOrHeight : 0.f, 0.f, 1.f);
        float logWidth = std::log2(screen.x / _referenceResolution.x);
        float logHeight = std::log2(screen.y / _referenceResolution.y);
        factor = std::exp2(logWidth + (logHeight - logWidth) * match);
    }
    return Positive(factor) ? factor : 1.f;
}

// ---- RectTransform ----------------------------------------------------------------------------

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
