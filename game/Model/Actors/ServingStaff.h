#pragma once
// The shape the joker and the paper carrier share: sent to a waiting customer, the member walks
// to it, works on it for a while, walks back to its place and rests before it can be sent again.
// A customer that stops waiting while the member is on its way sends it back without a rest.
#include "Model/Actors/Staff.h"

#include <engine/flow/StateMachine.h>

namespace Model::Actors {

class Customer;

class ServingStaff : public Staff {
public:
    enum class State : int32_t { Initial = 0, Waiting = 1, Interacting = 2, Walking = 3, Resting = 4 };
    enum class Trigger : int32_t { Init = 0, Wait = 1, Interact = 2, Walk = 3, Rest = 4 };

    // How far from the customer it stands to serve it.
    static constexpr float kServingDistance = 0.9f;
    // A bought member waits this long into the level before it may be selected.
    static constexpr float kStartRestTime = 1.f;

    ServingStaff();

    State CurrentState() const { return _stateMachine.State(); }

    // Serves a customer it has reached and starts the work; goes back when the customer no longer
    // takes it.
    void Interact(Abstract::IInteractable* target) override;

protected:
    void Start() override;
    bool TakeAppointmentStep() override;
    // Walks to the customer.
    void StartWork(Abstract::IInteractable* target) override;

    // The first step of the work on the customer; false when the customer does not take it now.
    virtual bool Serve(Customer& customer) = 0;
    // Game seconds of the work, and of the rest after it; boosters do not change them.
    virtual float WorkTime() const = 0;
    virtual float RestTime() const = 0;

private:
    void BuildStateMachine();
    void FireIfAllowed(Trigger trigger);
    void WalkToCustomer(Customer* customer);
    bool StillWanted(const Customer* customer) const;
    void ReturnToPlace(bool rest);

    Engine::StateMachine<State, Trigger> _stateMachine{State::Initial};
};

} // namespace Model::Actors
