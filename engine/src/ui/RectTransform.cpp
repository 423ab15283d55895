/*
 * Works out a UI rectangle in canvas units and screen pixels from its anchors, pivot, size delta
 * and anchored position. CanvasRect recurses through parent rectangles up to a canvas or the
 * screen, and the screen methods multiply by the canvas scale. Ancestor lookups are cached, but
 * rectangles are computed afresh on each call.
 */
#include "engine/ui/RectTransform.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/HierarchyVersion.h"
#include "engine/space/Transform.h"
#include "engine/ui/Canvas.h"

#include <cstring>

namespace Engine {

void RectTransform::Reflect(TypeBuilder<RectTransform>& t) {
    t.Field("_anchoredPosition", &RectTransform::_anchoredPosition)
        .Field("_sizeDelta", &RectTransform::_sizeDelta)
        .Field("_anchorMin", &RectTransform::_anchorMin)
        .Field("_anchorMax", &RectTransform::_anchorMax)
        .Field("_pivot", &RectTransform::_pivot);
}

void RectTransform::Store(glm::vec2& field, const glm::vec2& value) {
    // Compares bits, so storing the same NaN again does not count as a change.
    if (std::memcmp(&field, &value, sizeof(value)) == 0) return;
    field = value;
    transform().MarkChanged();
}

const RectTransform::Lookups& RectTransform::Looked() const {
    // The cached pointers are reused only while the version stands still, so it has to move
    // whenever parents or these components change.
    if (_lookups.version == HierarchyVersion::Current()) return _lookups;
    Lookups found;
    found.version = HierarchyVersion::Current();
    found.own = gameObject().GetComponent<Canvas>();
    found.nearest = found.own;
    // Stops at the nearest ancestor with a canvas or a rectangle and skips plain transforms. A
    // canvas wins when one object has both.
    for (const Transform* t = transform().Parent(); t && !(found.parentCanvas || found.parentRect);
         t = t->Parent()) {
        GameObject& go = t->gameObject();
        found.parentCanvas = go.GetComponent<Canvas>();
        if (!found.parentCanvas) found.parentRect = go.GetComponent<RectTransform>();
    }
    if (!found.nearest) found.nearest = found.parentCanvas;
    if (!found.nearest && found.parentRect) found.nearest = found.parentRect->GetCanvas();
    _lookups = found;
    return _lookups;
}

Canvas* RectTransform::GetCanvas() const {
    return Looked().nearest;
}

float RectTransform::ScaleFactor() const {
    Canvas* canvas = GetCanvas();
    return canvas ? canvas->ScaleFactor() : 1.f;
}

Rect RectTransform::LocalRect() const {
    Rect parent = ParentRect();
    // Anchors 0 and 1 in a parent 200 wide with a delta of -20 give 180; equal anchors leave just
    // the delta.
    glm::vec2 size = (_anchorMax - _anchorMin) * parent.size + _sizeDelta;
    return Rect{-size * _pivot, size};
}

Rect RectTransform::ParentRect() const {
    const Lookups& found = Looked();
    if (found.parentCanvas) return Rect{{0, 0}, found.parentCanvas->Size()};
    if (found.parentRect) return found.parentRect->CanvasRect();
    return Rect{{0, 0}, Canvas::ScreenSize()};
}

glm::vec2 RectTransform::AnchorReference(const Rect& parent) const {
    glm::vec2 aMin = parent.position + _anchorMin * parent.size;
    glm::vec2 aMax = parent.position + _anchorMax * parent.size;
    // With anchors at 0 and 200 and a pivot of 0.25, the reference point is 50.
    return aMin + (aMax - aMin) * _pivot;
}

Rect RectTransform::CanvasRect() const {
    // A canvas on the same object fixes the rectangle, whatever the anchors say.
    if (Canvas* canvas = Looked().own) return Rect{{0, 0}, canvas->Size()};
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
    if (auto position = AnchoredPositionAt(pixels)) Store(_anchoredPosition, *position);
}

std::optional<glm::vec2> RectTransform::AnchoredPositionAt(const glm::vec2& pixels) const {
    // With its own canvas the anchored position has no effect on the rectangle, so there is none
    // to give.
    if (Looked().own) return std::nullopt;
    // Inverse of ScreenPosition: pixel 300 at scale 2 with the reference at 100 gives 50, and (100
    // + 50) * 2 is 300 again.
    return pixels / ScaleFactor() - AnchorReference(ParentRect());
}

} // namespace Engine
