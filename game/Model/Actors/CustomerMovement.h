#pragma once
// Moves one customer over the navigation mesh: stands, walks or runs, reports arrivals to the
// customer, runs about at random for the Joker, and follows the booster's speed multiplier.
#include "Model/Observable/ObservableProperty.h"

#include <engine/core/Component.h>
#include <engine/flow/StateMachine.h>

#include <glm/vec3.hpp>
#include <memory>

namespace Engine {
class CompositeDisposable;
class MessageBroker;
class NavMeshAgent;
template <class T> class TypeBuilder;
} // namespace Engine
namespace Model::Mechanics::Boosters {
class ValuesMultiplier;
}

namespace Model::Actors {

class Customer;

class CustomerMovement : public Engine::Component {
public:
    enum class State { Initial = 0, Standing = 1, Walking = 2, Running = 3 };
    enum class Trigger { Init = 0, Stand = 1, Walk = 2, Run = 3 };

    static constexpr float kArrivalDistance = 0.1f;
    static constexpr float kRandomPointArrivalDistance = 0.5f;
    static constexpr float kRandomPointRange = 8.f;
    static constexpr int kRandomPointTries = 30;

    CustomerMovement();
    void Inject(Engine::DiContainer& container) override;

    // Each is honoured only while standing.
    void WalkTo(const glm::vec3& destination);
    void RunTo(const glm::vec3& destination);
    void RandomRunning(float runningTime);
    // Only while walking or running: stands and tells the customer it has arrived.
    void StopMovement();

    bool GetRandomPointOnWalkableArea(const glm::vec3& center, float range, glm::vec3& result) const;

    Observable::Abstract::IObservableProperty<State>& MovementState() { return *_movementState; }
    State CurrentState() const { return _stateMachine.State(); }
    // False when its object has no navigation agent: such a mover never moves.
    bool HasAgent() const;
    float WalkSpeed() const { return _walkSpeed; }
    float RunSpeed() const { return _runSpeed; }

    static void Reflect(Engine::TypeBuilder<CustomerMovement>& t);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    using Machine = Engine::StateMachine<State, Trigger, CustomerMovement>;
    static const Machine::Table& MachineTable();
    void BeginMovement(Trigger trigger, float speed);
    void StartMovementRoutine(Engine::Routine routine);
    Engine::Routine MovementTo(glm::vec3 destination);
    Engine::Routine RandomRunningRoutine(float runningTime);

    Engine::MessageBroker* _messageBroker = nullptr;
    Mechanics::Boosters::ValuesMultiplier* _valuesMultiplier = nullptr;
    std::shared_ptr<Engine::CompositeDisposable> _disposables;
    std::shared_ptr<Observable::ObservableProperty<State>> _movementState;
    float _walkSpeed = 2.f;
    float _runSpeed = 4.f;
    Machine _stateMachine{MachineTable(), *this, State::Initial};
    Customer* _customer = nullptr;
    Engine::NavMeshAgent* _agent = nullptr;
    // The walk or run in progress; a stop ends it, so that it cannot stop a later movement.
    Engine::RoutineHandle _movementRoutine;
};

} // namespace Model::Actors
