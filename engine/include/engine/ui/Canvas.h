#pragma once
// Screen-overlay UI: a Canvas fills the screen, and RectTransforms lay out rectangles inside it.
//
// Coordinates are screen pixels with the origin at the lower-left corner and y up; canvas units
// are pixels divided by the canvas's scale factor. Layout reads only the RectTransform fields
// (the object's Transform rotation and scale are not applied to UI rectangles).
#include "engine/content/ComponentRegistry.h"

#include <glm/vec2.hpp>

namespace Engine {

struct Rect {
    glm::vec2 position{0}; // lower-left corner
    glm::vec2 size{0};

    glm::vec2 Min() const { return position; }
    glm::vec2 Max() const { return position + size; }
    glm::vec2 Center() const { return position + size * 0.5f; }
    bool Contains(const glm::vec2& p) const {
        return p.x >= position.x && p.y >= position.y && p.x <= position.x + size.x &&
               p.y <= position.y + size.y;
    }
    bool operator==(const Rect&) const = default;
};

enum class CanvasScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

template <> struct EnumRange<CanvasScaleMode> {
    static constexpr CanvasScaleMode first = CanvasScaleMode::ConstantPixelSize, last = CanvasScaleMode::ScaleWithScreenSize;
};

class Canvas : public Component {
public:
    static void Reflect(TypeBuilder<Canvas>& t) {
        t.Field("_scaleMode", &Canvas::_scaleMode)
            .Field("_scaleFactor", &Canvas::_scaleFactor)
            .Field("_referenceResolution", &Canvas::_referenceResolution)
            .Field("_matchWidthOrHeight", &Canvas::_matchWidthOrHeight)
            .Field("_sortingOrder", &Canvas::_sortingOrder);
    }

    // The pixel size of the screen, set by the front end; 1080 x 1920 in headless runs and
    // again after Runtime::Reset. Throws ArgumentException for a size that is not positive.
    static glm::vec2 ScreenSize();
    static void ScreenSize(const glm::vec2& pixels);

    CanvasScaleMode ScaleMode() const { return _scaleMode; }
    void ScaleMode(CanvasScaleMode mode) { _scaleMode = mode; }
    glm::vec2 ReferenceResolution() const { return _referenceResolution; }
    void ReferenceResolution(const glm::vec2& r) { _referenceResolution = r; }
    // 0 follows the width, 1 the height, values between blend the two.
    float MatchWidthOrHeight() const { return _matchWidthOrHeight; }
    void MatchWidthOrHeight(float m) { _matchWidthOrHeight = m; }
    int SortingOrder() const { return _sortingOrder; }
    void SortingOrder(int order) { _sortingOrder = order; }

    // Pixels per canvas unit: the fixed factor, or the screen measured against the reference
    // resolution. A non-positive or non-finite setting counts as 1.
    float ScaleFactor() const;
    void ScaleFactor(float factor) { _scaleFactor = factor; }
    // The canvas in canvas units.
    glm::vec2 Size() const { return ScreenSize() / ScaleFactor(); }

private:
    CanvasScaleMode _scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    float _scaleFactor = 1.f;
    glm::vec2 _referenceResolution{1080.f, 1920.f};
    float _matchWidthOrHeight = 0.f;
    int _sortingOrder = 0;
};

class RectTransform : public Component {
public:
    static void Reflect(TypeBuilder<RectTransform>& t) {
        t.Field("_anchoredPosition", &RectTransform::_anchoredPosition)
            .Field("_sizeDelta", &RectTransform::_sizeDelta)
            .Field("_anchorMin", &RectTransform::_anchorMin)
            .Field("_anchorMax", &RectTransform::_anchorMax)
            .Field("_pivot", &RectTransform::_pivot);
    }

    // The pivot's offset from the anchor point, in canvas units.
    glm::vec2 AnchoredPosition() const { return _anchoredPosition; }
    void AnchoredPosition(const glm::vec2& p) { _anchoredPosition = p; }
    // The size beyond the distance between the anchors.
    glm::vec2 SizeDelta() const { return _sizeDelta; }
    void SizeDelta(const glm::vec2& s) { _sizeDelta = s; }
    // Anchors and pivot are fractions of the parent rectangle and of this one.
    glm::vec2 AnchorMin() const { return _anchorMin; }
    void AnchorMin(const glm::vec2& a) { _anchorMin = a; }
    glm::vec2 AnchorMax() const { return _anchorMax; }
    void AnchorMax(const glm::vec2& a) { _anchorMax = a; }
    glm::vec2 Pivot() const { return _pivot; }
    void Pivot(const glm::vec2& p) { _pivot = p; }

    // This rectangle relative to its own pivot.
    Rect LocalRect() const;
    // The rectangle it is laid out in: the nearest RectTransform or Canvas above it, else the screen.
    Rect ParentRect() const;
    // In canvas units from the canvas's lower-left corner. An object carrying the Canvas itself
    // fills the canvas.
    Rect CanvasRect() const;
    Rect ScreenRect() const;
    // The pivot in screen pixels.
    glm::vec2 ScreenPosition() const;
    // Moves the anchored position so that the pivot lands on the screen point.
    void SetScreenPosition(const glm::vec2& pixels);

    // The nearest canvas on this object or above it, or null.
    Canvas* GetCanvas() const;
    float ScaleFactor() const;

private:
    glm::vec2 AnchorReference(const Rect& parent) const;

    glm::vec2 _anchoredPosition{0.f};
    glm::vec2 _sizeDelta{100.f, 100.f};
    glm::vec2 _anchorMin{0.5f};
    glm::vec2 _anchorMax{0.5f};
    glm::vec2 _pivot{0.5f};
};

} // namespace Engine
