#include "engine/ui/Canvas.h"

#include "core/Lifecycle.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Runtime.h"
#include "engine/space/Transform.h"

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

void Canvas::Reflect(TypeBuilder<Canvas>& t) {
    t.Field("_scaleMode", &Canvas::_scaleMode)
        .Field("_scaleFactor", &Canvas::_scaleFactor)
        .Field("_referenceResolution", &Canvas::_referenceResolution)
        .Field("_matchWidthOrHeight", &Canvas::_matchWidthOrHeight)
        .Field("_sortingOrder", &Canvas::_sortingOrder);
}

glm::vec2 Canvas::ScreenSize() {
    return Screen();
}

void Canvas::ScreenSize(const glm::vec2& pixels) {
    if (!Positive(pixels.x) || !Positive(pixels.y))
        throw ArgumentException("The screen size must be positive");
    if (Screen() == pixels) return;
    Screen() = pixels;
    // Every canvas and every camera without a size of its own sees the new screen.
    Lifecycle::WakeAll();
}

void Canvas::Changed() { transform().MarkChanged(); }

float Canvas::ScaleFactor() const {
    const glm::vec2 screen = ScreenSize();
    // A setting that is not a number never compares equal: it is worked out afresh each time.
    ScaleMemo key{_scaleMode, _scaleFactor, _matchWidthOrHeight, _referenceResolution, screen, 0.f, true};
    auto same = [](const ScaleMemo& a, const ScaleMemo& b) {
        return a.valid && a.scaleMode == b.scaleMode && a.scaleFactor == b.scaleFactor &&
               a.matchWidthOrHeight == b.matchWidthOrHeight &&
               a.referenceResolution == b.referenceResolution && a.screen == b.screen;
    };
    if (same(_memo, key)) return _memo.factor;
    key.factor = WorkOutScaleFactor();
    _memo = key;
    return key.factor;
}

float Canvas::WorkOutScaleFactor() const {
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

} // namespace Engine
