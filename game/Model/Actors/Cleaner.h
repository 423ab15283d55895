#pragma once
// The staff member that cleans: sent to a dirty toilet or queue place, it walks there, cleans for
// a fixed time, walks back to its place and waits to be sent again.
#include "Model/Actors/Staff.h"
#include "Model/Data/CleanerData.h"

#include <engine/flow/StateMachine.h>

namespace Model::Abstract {
class IDirty;
}

namespace Model::Actors {

class Cleaner : public Staff {
public:
    enum class State : int32_t { Initial = 0, Waiting = 1, Walking = 2, Interacting = 3 };
    enum class Trigger : int32_t { Init = 0, Walk = 1, Interact = 2, Wait = 3 };

    // Game seconds; boosters do not change it.
    static constexpr float kCleaningTime = 5.f;

    Cleaner();

    // The record shared with the level save; hand it over before the cleaner wakes.
    const std::shared_ptr<Data::CleanerData>& CleanerData() const { return _cleanerData; }
    void CleanerData(std::shared_ptr<Data::CleanerData> record);

    // Initial until the cleaner is first sent out; the animator view follows it.
    Observable::Abstract::IObservableProperty<State>& CleanerState() { return *_cleanerState; }
    State CurrentState() const { return _stateMachine.State(); }

    // Cleans a toilet or queue place it has reached.
    void Interact(Abstract::IInteractable* target) override;
    Abstract::EActorKind ActorKind() const override { return Abstract::EActorKind::Cleaner; }

    static void Reflect(Engine::TypeBuilder<Cleaner>& t);

protected:
    void Awake() override;
    void Start() override;
    bool TakeAppointmentStep() override;
    // Walks to the place.
    void StartWork(Abstract::IInteractable* target) override { MoveToInteractable(target); }

private:
    void BuildStateMachine();
    void FireIfAllowed(Trigger trigger);
    void SetCleanerState() { _cleanerState->Value(_stateMachine.State()); }
    void MoveToInteractable(Abstract::IInteractable* target);
    void BeginCleaning(Abstract::IInteractable* target);
    void OnInteractionCompleted();
    void MoveToWaitingPlace();
    void StartWaiting() { FireIfAllowed(Trigger::Wait); }

    std::shared_ptr<Data::CleanerData> _cleanerData = std::make_shared<Data::CleanerData>();
    Engine::StateMachine<State, Trigger> _stateMachine{State::Initial};
    std::shared_ptr<Observable::ObservableProperty<State>> _cleanerState =
        Observable::MakeObservable<State>(State::Initial);
};

} // namespace Model::Actors
