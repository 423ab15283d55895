#include "Model/Actors/Staff.h"

#include "CompositionRoot/BindingIds.h"
#include "Events/Interactions.h"
#include "Events/Selection.h"
#include "Extensions/Vector3Extensions.h"
#include "Model/Abstract/IInteractable.h"

#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/flow/DiContainer.h>
#include <engine/flow/MessageBroker.h>
#include <engine/flow/ScaledWait.h>
#include <engine/navigation/NavMesh.h>
#include <engine/navigation/NavMeshAgent.h>
#include <engine/space/Transform.h>

namespace Model::Actors {

using Extensions::Vector3Extensions;

void Staff::Inject(Engine::DiContainer& container) {
    _messageBroker = &container.Resolve<Engine::MessageBroker>(CompositionRoot::BindingIds::General);
}

// The write-backs hold the record, not the staff member: a property outliving it stays safe.
void Staff::CreateFlags(std::shared_ptr<bool> unlocked, std::shared_ptr<bool> purchased) {
    _unlockedField = unlocked;
    _purchasedField = purchased;
    _isUnlocked =
        Observable::MakeObservable<bool>(*unlocked, nullptr, [unlocked](const bool& v) { *unlocked = v; });
    _isPurchased =
        Observable::MakeObservable<bool>(*purchased, nullptr, [purchased](const bool& v) { *purchased = v; });
}

void Staff::Awake() {
    _agent = GetComponent<Engine::NavMeshAgent>();
    if (!_agent)
        Engine::Log::Error("[" + gameObject().Name() +
                           "] A staff member needs a NavMeshAgent on its object to walk");
    _startPosition = transform().Position();
    _onInitialize.Invoke();
}

glm::vec3 Staff::StaffPlace() const {
    return _staffPlace ? _staffPlace->Position() : _startPosition;
}

void Staff::Purchase() {
    if (*_purchasedField) return;
    _isPurchased->Value(true);
}

void Staff::Select() {
    _isSelected->Value(true);
    _messageBroker->Publish(Events::Selection::ActorSelectedEvent{this});
}

void Staff::UnSelect() {
    _isSelected->Value(false);
    _messageBroker->Publish(Events::Selection::ActorUnSelectedEvent{});
}

// A refused member stays selected, so that the player can pick another target.
void Staff::AppointToInteractable(Abstract::IInteractable* target) {
    auto* selectable = dynamic_cast<Abstract::ISelectable*>(target);
    if (!target || !target->InteractionWithActorAllowed(this)) {
        Engine::Log::Warning("Interaction not allowed");
        _isRightSelection->Value(false);
        if (_messageBroker) _messageBroker->Publish(Events::Interactions::AppointmentJudgedEvent{false});
        if (!selectable) return;
        selectable->IsRightSelection().Value(false);
        selectable->UnSelect();
        return;
    }
    if (!TakeAppointmentStep()) return;
    _isRightSelection->Value(true);
    if (selectable) selectable->IsRightSelection().Value(true);
    if (_messageBroker) _messageBroker->Publish(Events::Interactions::AppointmentJudgedEvent{true});
    UnSelect();
    if (selectable) selectable->UnSelect();
    StartWork(target);
}

bool Staff::Reached(const glm::vec3& point) const {
    const float reach = kArrivalDistance + (_agent ? _agent->StoppingDistance() : 0.f);
    return Vector3Extensions::HorizontalDistance(transform().Position(), point) <= reach;
}

Engine::Routine Staff::WalkTo(glm::vec3 place, std::function<bool()> keepGoing,
                              std::function<void(EWalkEnd)> onEnd) {
    // The point on the walkable floor nearest the place: a place off the floor (a toilet's
    // middle, a spot a customer stands on) would keep the walk going for ever.
    const Engine::NavMeshHit floor = Engine::NavMesh::SamplePosition(place, kReachRange);
    const glm::vec3 point = floor.position;
    const bool planned = floor.hit && (Reached(point) ||
                                       (_agent && _agent->SetDestination(point) && !_agent->PathIsPartial()));
    if (!planned) {
        if (_agent) _agent->ResetPath();
        onEnd(EWalkEnd::Unreachable);
        co_return;
    }
    // Tested already in the starting frame: a member standing on its point arrives at once.
    while (!Reached(point)) {
        if (keepGoing && !keepGoing()) {
            _agent->ResetPath();
            onEnd(EWalkEnd::Cancelled);
            co_return;
        }
        // A path that ran out short of the point leads nowhere nearer.
        if (!_agent->HasPath()) {
            onEnd(EWalkEnd::Unreachable);
            co_return;
        }
        co_await Engine::NextFrame{};
    }
    if (_agent) _agent->ResetPath();
    onEnd(EWalkEnd::Arrived);
}

Engine::Routine Staff::InteractionRoutine(float interactionTime, std::function<void()> endInteraction) {
    _interactingTimer->Value(0.f);
    _isInteracting->Value(true);
    co_await Engine::WaitScaledSeconds(interactionTime, nullptr,
                                       [this](float spent) { _interactingTimer->Value(spent); });
    // So that a progress display ends exactly full.
    _interactingTimer->Value(interactionTime);
    co_await Engine::NextFrame{};
    _isInteracting->Value(false);
    endInteraction();
}

Engine::Routine Staff::RestTimer(float timer, std::function<void()> onRested) {
    co_await Engine::WaitScaledSeconds(timer);
    onRested();
}

} // namespace Model::Actors
