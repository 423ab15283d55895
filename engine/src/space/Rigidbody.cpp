/*
 * Moves an object by its velocity while enabled: OnEnable and OnDisable enter it in and take it
 * off the Physics list, whose StepBodies calls Step.
 */
#include "engine/space/Rigidbody.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/space/Physics.h"

namespace Engine {

void Rigidbody::Reflect(TypeBuilder<Rigidbody>& t) {
    t.Field("velocity", &Rigidbody::_velocity).Field("isKinematic", &Rigidbody::_isKinematic);
}

void Rigidbody::OnEnable() { Physics::AddBody(this); }
void Rigidbody::OnDisable() { Physics::RemoveBody(this); }

void Rigidbody::Step(float dt) {
    if (_isKinematic || dt == 0.f) return;
    transform().Translate(_velocity * dt);
}

} // namespace Engine
