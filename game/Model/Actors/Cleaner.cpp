/*
 * Drives the cleaner round a loop: waiting, walking out, cleaning, walking back, waiting.
 * TakeAppointmentStep opens the trip by firing Walk, and StartWork then sends the cleaner to the
 * place. Walks and the cleaning run as routines whose callbacks start the next step. A failed or
 * needless trip joins the same way home, and the end of that walk, reached or not, makes the
 * cleaner wait again.
 */
#include "Model/Actors/Cleaner.h"

#include "Model/Abstract/IDirty.h"
#include "Model/Abstract/IInteractable.h"
#include "Model/Slots/QueueSlot.h"
#include "Model/Toilets/Toilet.h"

#include <engine/content/ComponentRegistry.h>
#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Ref.h>

namespace Model::Actors {

Cleaner::Cleaner() {
    BuildStateMachine();
}

void Cleaner::Reflect(Engine::TypeBuilder<Cleaner>& t) {
    ReflectStaff(t);
    t.Field("CleanerData", &Cleaner::_cleanerData);
}

void Cleaner::CleanerData(std::shared_ptr<Data::CleanerData> record) {
    // A null record is replaced by a fresh one, so _cleanerData is never null.
    _cleanerData = record ? std::move(record) : std::make_shared<Data::CleanerData>();
}

void Cleaner::Awake() {
    CreateFlags(_cleanerData);
    Staff::Awake();
}

// Bought or not, it waits from its first frame.
void Cleaner::Start() {
    FireIfAllowed(Trigger::Init);
}

void Cleaner::FireIfAllowed(Trigger trigger) {
    if (_stateMachine.CanFire(trigger)) _stateMachine.Fire(trigger);
}

// The actions capture this, so the table belongs to this one cleaner.
void Cleaner::BuildStateMachine() {
    auto& sm = _stateMachine;
    sm.OnUnhandledTrigger([](State, Trigger) {});
    sm.Configure(State::Initial).Permit(Trigger::Init, State::Waiting);
    // OnEntry runs on both ways in, OnEntryFrom only after Wait. The first wait, entered by Init,
    // is therefore not published and the observable stays Initial.
    sm.Configure(State::Waiting)
        .Permit(Trigger::Walk, State::Walking)
        .OnEntry([this] { SetCanBeSelected(true); })
        .OnEntryFrom(Trigger::Wait, [this] { SetCleanerState(); })
        .OnExit([this] { SetCanBeSelected(false); });
    // Covers the way out and the way back: Interact ends the first, Wait the second.
    sm.Configure(State::Walking)
        .Permit(Trigger::Interact, State::Interacting)
        .Permit(Trigger::Wait, State::Waiting)
        .OnEntry([this] { SetCleanerState(); });
    sm.Configure(State::Interacting).Permit(Trigger::Walk, State::Walking).OnEntry([this] {
        SetCleanerState();
    });
}

bool Cleaner::TakeAppointmentStep() {
    // Walk is not permitted before Start or during a walk; the appointment is then refused and
    // nothing changes.
    if (!_stateMachine.CanFire(Trigger::Walk)) return false;
    _stateMachine.Fire(Trigger::Walk);
    return true;
}

// The place may be cleaned while the cleaner is on its way; it then turns back at once.
void Cleaner::MoveToInteractable(Abstract::IInteractable* target) {
    Engine::Ref<Abstract::IDirty> place(dynamic_cast<Abstract::IDirty*>(target));
    if (!place) {
        MoveToWaitingPlace();
        return;
    }
    // Asked during the walk and again on arrival. It tests the reference before the dirt, and
    // target is used only after it has said yes.
    auto stillDirty = [place] { return place && place->IsDirty().Value(); };
    StartRoutine(WalkTo(place->Position(), stillDirty, [this, target, stillDirty](EWalkEnd end) {
        if (end == EWalkEnd::Arrived && stillDirty()) {
            BeginCleaning(target);
            return;
        }
        if (end == EWalkEnd::Unreachable)
            Engine::Log::Warning("[Cleaner] " + gameObject().Name() +
                                 " cannot reach the place it was sent to");
        MoveToWaitingPlace();
    }));
}

void Cleaner::BeginCleaning(Abstract::IInteractable* target) {
    if (!_stateMachine.CanFire(Trigger::Interact)) return;
    // Must come before Interact, which returns at once unless the state is Interacting.
    _stateMachine.Fire(Trigger::Interact);
    Interact(target);
}

void Cleaner::Interact(Abstract::IInteractable* target) {
    if (_stateMachine.State() != State::Interacting) return;
    Abstract::IDirty* place = dynamic_cast<Slots::QueueSlot*>(target);
    if (!place) place = dynamic_cast<Toilets::Toilet*>(target);
    // Anything else has nothing to clean; the cleaner goes back rather than stand there.
    if (!place) {
        OnInteractionCompleted();
        return;
    }
    StartRoutine(InteractionRoutine(kCleaningTime, [this, place] {
        // The place is made clean before the cleaner sets off, so it is done even if the way back
        // fails.
        place->MakeClean();
        OnInteractionCompleted();
    }));
}

void Cleaner::OnInteractionCompleted() {
    if (!_stateMachine.CanFire(Trigger::Walk)) return;
    // The walk home needs the Walking state, as Wait is permitted only from there.
    _stateMachine.Fire(Trigger::Walk);
    MoveToWaitingPlace();
}

// A waiting place it cannot reach must not keep it walking: it waits where it is.
void Cleaner::MoveToWaitingPlace() {
    StartRoutine(WalkTo(StaffPlace(), nullptr, [this](EWalkEnd end) {
        if (end == EWalkEnd::Unreachable)
            Engine::Log::Warning("[Cleaner] " + gameObject().Name() + " cannot reach its waiting place");
        StartWaiting();
    }));
}

} // namespace Model::Actors
