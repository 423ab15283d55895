/*
 * Looks up a collider's rigidbody through the parents on each call, caching nothing.
 */
#include "engine/space/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/space/Rigidbody.h"

namespace Engine {

Rigidbody* Collider::AttachedRigidbody() const { return gameObject().GetComponentInParent<Rigidbody>(); }

} // namespace Engine
