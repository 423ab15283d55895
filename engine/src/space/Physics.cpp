/*
 * Answers ray casts against enabled colliders on active objects and steps the enabled rigidbodies
 * once per frame. One static state holds the trigger setting and the body list; AddBody and the
 * trigger setter call Install first, which hooks the stepping into the runtime. Raycast asks each
 * eligible collider for its own hit and keeps the nearest.
 */
#include "engine/space/Physics.h"

#include "engine/space/Collider.h"
#include "engine/space/Rigidbody.h"
#include "engine/core/Runtime.h"
#include "engine/flow/Time.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Engine {

namespace {
struct PhysicsState {
    bool queriesHitTriggers = true;
    bool installed = false;
    std::vector<Rigidbody*> bodies; // enabled bodies, in the order they were enabled
};

PhysicsState& PhysicsWorld() {
    static PhysicsState s;
    return s;
}

// The range test comes first because shifting a 32-bit value by a negative count, or by 32 or
// more, is undefined.
bool InMask(int layer, uint32_t mask) { return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0; }
} // namespace

void Physics::Install() {
    auto& s = PhysicsWorld();
    // Without this guard each call would add another frame hook, and bodies would step several
    // times per frame.
    if (s.installed) return;
    s.installed = true;
    Runtime::AddFrameHook([] { StepBodies(); });
    // Only the setting is reset; bodies leave the list through RemoveBody.
    Runtime::AddResetHook([] { PhysicsWorld().queriesHitTriggers = true; });
}

bool Physics::QueriesHitTriggers() { return PhysicsWorld().queriesHitTriggers; }

void Physics::QueriesHitTriggers(bool value) {
    Install();
    PhysicsWorld().queriesHitTriggers = value;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    // The negated comparison refuses a NaN distance as well as a negative one.
    if (ray.direction == glm::vec3(0.f) || !(maxDistance >= 0.f)) return false;
    bool hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                       (triggers == QueryTriggerInteraction::UseGlobal && QueriesHitTriggers());
    bool found = false;
    RaycastHit best;
    best.distance = maxDistance;
    // A scan in creation order: ray casts come one per press, and the scan cannot go stale.
    for (GameObject* go : Runtime::Objects()) {
        if (go->IsDestroyQueued() || !go->ActiveInHierarchy()) continue;
        // IgnoreRaycastLayer is skipped even when layerMask includes it.
        if (go->Layer() == IgnoreRaycastLayer || !InMask(go->Layer(), layerMask)) continue;
        for (const auto& component : go->Components()) {
            auto* collider = dynamic_cast<Collider*>(component.get());
            if (!collider || !collider->Enabled()) continue;
            if (collider->IsTrigger() && !hitTriggers) continue;
            RaycastHit candidate;
            // Strictly nearer only, so that ties keep the collider found first.
            if (!collider->Intersect(ray, best.distance, candidate)) continue;
            // Testing found lets the first hit in even at exactly maxDistance, which is not
            // strictly nearer.
            if (found && !(candidate.distance < best.distance)) continue;
            candidate.collider = collider;
            best = candidate;
            found = true;
        }
    }
    if (!found) return false;
    best.rigidbody = best.collider->AttachedRigidbody();
    // When a body is found, its object is reported as the hit object, even if the collider sits on
    // another one.
    GameObject& owner = best.rigidbody ? best.rigidbody->gameObject() : best.collider->gameObject();
    best.gameObject = &owner;
    best.transform = &owner.transform();
    hit = best;
    return true;
}

void Physics::AddBody(Rigidbody* body) {
    Install();
    auto& bodies = PhysicsWorld().bodies;
    if (std::find(bodies.begin(), bodies.end(), body) == bodies.end()) bodies.push_back(body);
}

void Physics::RemoveBody(Rigidbody* body) { std::erase(PhysicsWorld().bodies, body); }

void Physics::StepBodies() {
    float dt = Time::DeltaTime();
    // A step only moves a transform; it runs no hooks that could change the list.
    for (Rigidbody* body : PhysicsWorld().bodies) body->Step(dt);
}

} // namespace Engine
