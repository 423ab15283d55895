#include "engine/space/TransformWatch.h"

#include "engine/core/GameObject.h"
#include "engine/space/Transform.h"

namespace Engine {

void TransformWatch::Watch(Transform* transform) {
    if (transform == _transform) return;
    if (Transform* old = _transform) {
        (_previous ? _previous->_next : old->_watches) = _next;
        if (_next) _next->_previous = _previous;
        _previous = _next = nullptr;
        _transform = nullptr;
        // An object being freed may have lost its parents already; nothing above it counts then.
        if (!old->gameObject()._freeing) old->CountWatches(-1);
    }
    if (!transform) return;
    _transform = transform;
    _next = transform->_watches;
    if (_next) _next->_previous = this;
    transform->_watches = this;
    transform->CountWatches(1);
}

} // namespace Engine
