#pragma once
// Ray casts against the colliders of active objects.
#include "engine/space/Ray.h"
#include "engine/space/RaycastHit.h"

#include <cstdint>
#include <limits>

namespace Engine {

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

class Physics {
public:
    // Objects on this layer are never hit by ray casts.
    static constexpr int IgnoreRaycastLayer = 2;
    static constexpr uint32_t AllLayers = 0xffffffffu;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // The nearest hit within maxDistance among the enabled colliders of active objects whose
    // layer is in layerMask. Objects already queued for destruction are not hit. Ties go to
    // the collider found first (object creation order, then component order).
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                        uint32_t layerMask = AllLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Whether trigger colliders are hit when a query says UseGlobal; true by default.
    static bool QueriesHitTriggers();
    static void QueriesHitTriggers(bool value);

private:
    friend class Rigidbody;
    // Hooks the body step into the frame and the settings into reset, once.
    static void Install();
    static void AddBody(Rigidbody* body);
    static void RemoveBody(Rigidbody* body);
    static void StepBodies();
};

} // namespace Engine
