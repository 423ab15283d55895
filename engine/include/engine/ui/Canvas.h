#pragma once
// The root of screen-overlay UI: it fills the screen, and the RectTransforms below it lay out
// their rectangles in its units (screen pixels divided by its scale factor).
#include "engine/core/Component.h"

#include <glm/vec2.hpp>

namespace Engine {

template <class T> class TypeBuilder;
template <class E> struct EnumRange;

enum class CanvasScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

template <> struct EnumRange<CanvasScaleMode> {
    static constexpr CanvasScaleMode first = CanvasScaleMode::ConstantPixelSize,
                                     last = CanvasScaleMode::ScaleWithScreenSize;
};

class Canvas : public Component {
public:
    static void Reflect(TypeBuilder<Canvas>& t);

    // The pixel size of the screen, set by the front end; 1080 x 1920 in headless runs and
    // again after Runtime::Reset. Throws ArgumentException for a size that is not positive.
    static glm::vec2 ScreenSize();
    static void ScreenSize(const glm::vec2& pixels);

    CanvasScaleMode ScaleMode() const { return _scaleMode; }
    void ScaleMode(CanvasScaleMode mode) {
        _scaleMode = mode;
        Changed();
    }
    glm::vec2 ReferenceResolution() const { return _referenceResolution; }
    void ReferenceResolution(const glm::vec2& r) {
        _referenceResolution = r;
        Changed();
    }
    // 0 follows the width, 1 the height, values between blend the two.
    float MatchWidthOrHeight() const { return _matchWidthOrHeight; }
    void MatchWidthOrHeight(float m) {
        _matchWidthOrHeight = m;
        Changed();
    }
    int SortingOrder() const { return _sortingOrder; }
    void SortingOrder(int order) { _sortingOrder = order; }

    // Pixels per canvas unit: the fixed factor, or the screen measured against the reference
    // resolution. A non-positive or non-finite setting counts as 1.
    float ScaleFactor() const;
    void ScaleFactor(float factor) {
        _scaleFactor = factor;
        Changed();
    }
    // The canvas in canvas units.
    glm::vec2 Size() const { return ScreenSize() / ScaleFactor(); }

private:
    float WorkOutScaleFactor() const;
    // Everything laid out below it may have moved: wakes whoever watches that.
    void Changed();

    // The last factor worked out and everything it came from: it is asked for by every
    // rectangle placed in a frame, and changes only with the screen or the settings.
    struct ScaleMemo {
        CanvasScaleMode scaleMode;
        float scaleFactor, matchWidthOrHeight;
        glm::vec2 referenceResolution, screen;
        float factor;
        bool valid = false;
    };

    CanvasScaleMode _scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    float _scaleFactor = 1.f;
    glm::vec2 _referenceResolution{1080.f, 1920.f};
    float _matchWidthOrHeight = 0.f;
    int _sortingOrder = 0;
    mutable ScaleMemo _memo;
};

} // namespace Engine
