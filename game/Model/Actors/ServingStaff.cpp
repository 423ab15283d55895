/*
 * Takes a staff member through one errand as a chain of callbacks: each walk, work or rest routine
 * ends by firing the next trigger or starting the next routine. The state machine decides which
 * steps are permitted and allows selection only while waiting. A customer lost before the work
 * starts leads to the same return walk as finished work, but without the rest.
 */
#include "Model/Actors/ServingStaff.h"

#include "Model/Actors/Customer.h"

#include <engine/core/GameObject.h>
#include <engine/core/Ref.h>

#include <glm/geometric.hpp>

namespace Model::Actors {

ServingStaff::ServingStaff() {
    BuildStateMachine();
}

void ServingStaff::FireIfAllowed(Trigger trigger) {
    if (_stateMachine.CanFire(trigger)) _stateMachine.Fire(trigger);
}

void ServingStaff::BuildStateMachine() {
    auto& sm = _stateMachine;
    sm.OnUnhandledTrigger([](State, Trigger) {});
    sm.Configure(State::Initial).Permit(Trigger::Init, State::Waiting).Permit(Trigger::Wait, State::Waiting);
    sm.Configure(State::Waiting)
        .Permit(Trigger::Walk, State::Walking)
        .OnEntry([this] { SetCanBeSelected(true); })
        .OnExit([this] { SetCanBeSelected(false); });
    // Covers the way out and the way back: Interact ends the first, Rest or Wait the second.
    sm.Configure(State::Walking)
        .Permit(Trigger::Interact, State::Interacting)
        .Permit(Trigger::Rest, State::Resting)
        .Permit(Trigger::Wait, State::Waiting);
    sm.Configure(State::Interacting).Permit(Trigger::Walk, State::Walking);
    sm.Configure(State::Resting).Permit(Trigger::Wait, State::Waiting);
}

void ServingStaff::Start() {
    if (ActingAllowed())
        StartRoutine(RestTimer(kStartRestTime, [this] { FireIfAllowed(Trigger::Wait); }));
    else
        FireIfAllowed(Trigger::Init);
}

bool ServingStaff::TakeAppointmentStep() {
    if (!_stateMachine.CanFire(Trigger::Walk)) return false;
    _stateMachine.Fire(Trigger::Walk);
    return true;
}

void ServingStaff::StartWork(Abstract::IInteractable* target) {
    WalkToCustomer(dynamic_cast<Customer*>(target));
}

bool ServingStaff::StillWanted(const Customer* customer) const {
    return customer && customer->IsVisibleToActor(this) && customer->InteractionWithActorAllowed(this);
}

// Beside the customer, on the side it comes from, so that it does not walk into it.
void ServingStaff::WalkToCustomer(Customer* customer) {
    if (!customer) {
        ReturnToPlace(false);
        return;
    }
    const glm::vec3 at = customer->transform().Position();
    glm::vec3 away = transform().Position() - at;
    away.y = 0.f;
    // With the member at (3, 0, 0) and the customer at the origin, the side is (1, 0, 0) and the
    // goal (0.9, 0, 0). When both share a spot there is no direction to normalise, so a fixed one
    // is used.
    const glm::vec3 side = glm::length(away) > 0.001f ? glm::normalize(away) : glm::vec3(0.f, 0.f, -1.f);
    Engine::Ref<Customer> served(customer);
    StartRoutine(WalkTo(
        at + side * kServingDistance, [this, served] { return StillWanted(served.Get()); },
        [this, served](EWalkEnd end) {
            if (end != EWalkEnd::Arrived || !_stateMachine.CanFire(Trigger::Interact)) {
                ReturnToPlace(false);
                return;
            }
            _stateMachine.Fire(Trigger::Interact);
            Interact(served.Get());
        }));
}

void ServingStaff::Interact(Abstract::IInteractable* target) {
    if (_stateMachine.State() != State::Interacting) return;
    auto* customer = dynamic_cast<Customer*>(target);
    // Serve comes last because it already acts on the customer; the checks before it keep it from
    // one that has stopped waiting.
    if (!customer || !StillWanted(customer) || !Serve(*customer)) {
        ReturnToPlace(false);
        return;
    }
    StartRoutine(InteractionRoutine(WorkTime(), [this] { ReturnToPlace(true); }));
}

// From the work or from a trip given up: back to its place, then a rest only after real work.
void ServingStaff::ReturnToPlace(bool rest) {
    // Moves Interacting to Walking; after a trip given up the state is already Walking and the
    // trigger has no effect. The callback ignores how the walk ended, so even an unreachable place
    // leads on to waiting or rest.
    FireIfAllowed(Trigger::Walk);
    StartRoutine(WalkTo(StaffPlace(), nullptr, [this, rest](EWalkEnd) {
        if (!rest) {
            FireIfAllowed(Trigger::Wait);
            return;
        }
        FireIfAllowed(Trigger::Rest);
        StartRoutine(RestTimer(RestTime(), [this] { FireIfAllowed(Trigger::Wait); }));
    }));
}

} // namespace Model::Actors
