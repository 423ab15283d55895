#pragma once
// A rectangle laid out inside its parent's rectangle (the nearest RectTransform or Canvas
// above it, else the screen) by anchors, a pivot, a position and a size.
//
// Coordinates are screen pixels with the origin at the lower-left corner and y up; canvas units
// are pixels divided by the canvas's scale factor. Layout reads only the RectTransform fields
// (the object's Transform rotation and scale are not applied to UI rectangles).
#include "engine/core/Component.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <optional>

namespace Engine {

template <class T> class TypeBuilder;
class Canvas;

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

class RectTransform : public Component {
public:
    static void Reflect(TypeBuilder<RectTransform>& t);

    // The pivot's offset from the anchor point, in canvas units.
    glm::vec2 AnchoredPosition() const { return _anchoredPosition; }
    void AnchoredPosition(const glm::vec2& p) { Store(_anchoredPosition, p); }
    // The size beyond the distance between the anchors.
    glm::vec2 SizeDelta() const { return _sizeDelta; }
    void SizeDelta(const glm::vec2& s) { Store(_sizeDelta, s); }
    // Anchors and pivot are fractions of the parent rectangle and of this one.
    glm::vec2 AnchorMin() const { return _anchorMin; }
    void AnchorMin(const glm::vec2& a) { Store(_anchorMin, a); }
    glm::vec2 AnchorMax() const { return _anchorMax; }
    void AnchorMax(const glm::vec2& a) { Store(_anchorMax, a); }
    glm::vec2 Pivot() const { return _pivot; }
    void Pivot(const glm::vec2& p) { Store(_pivot, p); }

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
    // The anchored position that puts the pivot on the screen point; none on an object carrying
    // the Canvas itself, which always fills the screen.
    std::optional<glm::vec2> AnchoredPositionAt(const glm::vec2& pixels) const;

    // The nearest canvas on this object or above it, or null.
    Canvas* GetCanvas() const;
    float ScaleFactor() const;

private:
    // What the layout finds along the hierarchy, kept until an object anywhere gains or loses a
    // component or a parent: frames place thousands of rectangles in an unchanging tree.
    struct Lookups {
        uint64_t version = 0;
        Canvas* own = nullptr;     // on this object
        Canvas* nearest = nullptr; // on this object or the nearest above it
        // The nearest object above with a Canvas or a RectTransform: the rectangle it lays out in.
        Canvas* parentCanvas = nullptr;
        const RectTransform* parentRect = nullptr;
    };
    const Lookups& Looked() const;
    // Writes a real change only, and wakes whoever watches the placement of this object or below.
    void Store(glm::vec2& field, const glm::vec2& value);
    glm::vec2 AnchorReference(const Rect& parent) const;

    mutable Lookups _lookups;

    glm::vec2 _anchoredPosition{0.f};
    glm::vec2 _sizeDelta{100.f, 100.f};
    glm::vec2 _anchorMin{0.5f};
    glm::vec2 _anchorMax{0.5f};
    glm::vec2 _pivot{0.5f};
};

} // namespace Engine
