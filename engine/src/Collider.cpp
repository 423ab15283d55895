/*
 * Finds a collider's Rigidbody by a fresh parent search on every call, so nothing goes stale after
 * reparenting.
 */
#include "engine/Collider.h"

#include "engine/Rigidbody.h"

namespace Engine {

Rigidbody* Collider::AttachedRigidbody() const { return gameObject().GetComponentInParent<Rigidbody>(); }

} // namespace Engine
