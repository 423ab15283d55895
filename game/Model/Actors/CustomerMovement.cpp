/*
 * Runs a customer's movement as a state machine paired with a coroutine: a walk or run request
 * passes a trigger check, sets the agent's speed and starts a routine that polls the distance once
 * a frame. On arrival, or when the time is up, the routine calls the same stop method that outside
 * callers use, which returns to standing and only then notifies the customer. Awake must find the
 * agent and Start must fire Init before a request is honoured.
 */
#include "Model/Actors/CustomerMovement.h"

#include "CompositionRoot/BindingIds.h"
#include "Events/Boosters.h"
#include "Extensions/Vector3Extensions.h"
#include "Model/Actors/Customer.h"
#include "Model/Mechanics/Boosters/ValuesMultiplier.h"

#include <engine/content/ComponentRegistry.h>
#include <engine/core/Random.h>
#include <engine/flow/DiContainer.h>
#include <engine/flow/Disposable.h>
#include <engine/flow/MessageBroker.h>
#include <engine/flow/Time.h>
#include <engine/navigation/NavMesh.h>
#include <engine/navigation/NavMeshAgent.h>

#include <glm/geometric.hpp>

namespace Model::Actors {

using Extensions::Vector3Extensions;

// Observers read Standing from the beginning, although the machine itself remains in Initial until
// Start.
CustomerMovement::CustomerMovement()
    : _movementState(Observable::MakeObservable<State>(State::Standing)) {}

bool CustomerMovement::HasAgent() const { return GetComponent<Engine::NavMeshAgent>() != nullptr; }

void CustomerMovement::Reflect(Engine::TypeBuilder<CustomerMovement>& t) {
    t.Field("_walkSpeed", &CustomerMovement::_walkSpeed).Field("_runSpeed", &CustomerMovement::_runSpeed);
}

void CustomerMovement::Inject(Engine::DiContainer& container) {
    _messageBroker = &container.Resolve<Engine::MessageBroker>(CompositionRoot::BindingIds::General);
    _valuesMultiplier = &container.Resolve<Mechanics::Boosters::ValuesMultiplier>();
}

void CustomerMovement::Awake() {
    _customer = GetComponent<Customer>();
    _agent = GetComponent<Engine::NavMeshAgent>();
    if (!_agent) throw Engine::NullReferenceException("CustomerMovement needs a NavMeshAgent on its object");
}

// One table for every mover: each instance holds only its state.
const CustomerMovement::Machine::Table& CustomerMovement::MachineTable() {
    static const Machine::Table table = [] {
        Machine::Table t;
        t.Configure(State::Initial).Permit(Trigger::Init, State::Standing);
        // Walking and Running have no edge between them: a run asked for during a walk is ignored
        // until the walk has stopped.
        t.Configure(State::Standing)
            .Permit(Trigger::Walk, State::Walking)
            .Permit(Trigger::Run, State::Running)
            .OnEntry([](CustomerMovement& m) { m._movementState->Value(State::Standing); });
        t.Configure(State::Walking)
            .Permit(Trigger::Stand, State::Standing)
            .OnEntry([](CustomerMovement& m) { m._movementState->Value(State::Walking); });
        t.Configure(State::Running)
            .Permit(Trigger::Stand, State::Standing)
            .OnEntry([](CustomerMovement& m) { m._movementState->Value(State::Running); });
        return t;
    }();
    return table;
}

void CustomerMovement::OnEnable() {
    _disposables = std::make_shared<Engine::CompositeDisposable>();
    // Without an agent (reported by Awake) there is no speed to scale.
    if (!_messageBroker || !_agent) return;
    // Rescales a movement already under way: 4 times a multiplier of 1.5 gives 6, and deactivation
    // divides 6 back to 4. Both handlers read the multiplier when the event arrives, so it must
    // give the same factor at both.
    _disposables->Add(_messageBroker->Receive<Events::Boosters::BoosterActivatedEvent>().Subscribe(
        [this](const auto&) { _agent->Speed(_agent->Speed() * _valuesMultiplier->customerMovementSpeedMultiplier()); }));
    _disposables->Add(_messageBroker->Receive<Events::Boosters::BoosterDeactivatedEvent>().Subscribe(
        [this](const auto&) { _agent->Speed(_agent->Speed() / _valuesMultiplier->customerMovementSpeedMultiplier()); }));
}

void CustomerMovement::OnDisable() {
    if (_disposables) _disposables->Dispose();
}

void CustomerMovement::Start() {
    // Without an agent (reported by Awake) the mover stays where it is.
    if (_agent && _stateMachine.CanFire(Trigger::Init)) _stateMachine.Fire(Trigger::Init);
}

// Callers test CanFire first, which also guards _agent: without an agent the machine never leaves
// Initial. The speed is worked out from the base value, so boosts from earlier movements do not
// pile up.
void CustomerMovement::BeginMovement(Trigger trigger, float speed) {
    _stateMachine.Fire(trigger);
    _agent->Speed(speed * (_valuesMultiplier ? _valuesMultiplier->customerMovementSpeedMultiplier() : 1.f));
}

void CustomerMovement::StartMovementRoutine(Engine::Routine routine) {
    Engine::RoutineHandle handle = StartRoutine(std::move(routine));
    // A routine that arrived in its first step is over, and the customer may already have
    // started the next movement from inside it; that one keeps the slot.
    if (Engine::Routines::IsRunning(handle)) _movementRoutine = handle;
}

void CustomerMovement::WalkTo(const glm::vec3& destination) {
    if (!_stateMachine.CanFire(Trigger::Walk)) return;
    BeginMovement(Trigger::Walk, _walkSpeed);
    StartMovementRoutine(MovementTo(destination));
}

void CustomerMovement::RunTo(const glm::vec3& destination) {
    if (!_stateMachine.CanFire(Trigger::Run)) return;
    BeginMovement(Trigger::Run, _runSpeed);
    StartMovementRoutine(MovementTo(destination));
}

void CustomerMovement::RandomRunning(float runningTime) {
    if (!_stateMachine.CanFire(Trigger::Run)) return;
    BeginMovement(Trigger::Run, _runSpeed);
    StartMovementRoutine(RandomRunningRoutine(runningTime));
}

void CustomerMovement::StopMovement() {
    if (!_stateMachine.CanFire(Trigger::Stand)) return;
    // Also when called from inside the routine itself: it ends after this step.
    StopRoutine(_movementRoutine);
    _stateMachine.Fire(Trigger::Stand);
    // Has to come before the customer is told: it may start its next movement inside that call,
    // and a later reset would wipe the new path.
    _agent->ResetPath();
    if (_customer) _customer->OnDestinationSlotReached();
}

// The destination is taken by value because the coroutine outlives the call, and a reference could
// dangle after the first suspension.
Engine::Routine CustomerMovement::MovementTo(glm::vec3 destination) {
    _agent->SetDestination(destination);
    // Tested already in the starting frame: a customer standing on its destination stops at once.
    while (Vector3Extensions::HorizontalDistance(transform().Position(), destination) > kArrivalDistance)
        co_await Engine::NextFrame{};
    StopMovement();
}

Engine::Routine CustomerMovement::RandomRunningRoutine(float runningTime) {
    float elapsed = 0.f;
    while (elapsed < runningTime) {
        glm::vec3 point;
        if (GetRandomPointOnWalkableArea(transform().Position(), kRandomPointRange, point)) {
            _agent->SetDestination(point);
            while (Vector3Extensions::HorizontalDistance(transform().Position(), point) >
                       kRandomPointArrivalDistance &&
                   elapsed < runningTime) {
                elapsed += Engine::Time::DeltaTime();
                co_await Engine::NextFrame{};
            }
        }
        // Each pass adds one frame's time just before it yields, here and in the inner loop, so no
        // frame counts twice. When no point was found, this wait also spaces the retries one frame
        // apart.
        elapsed += Engine::Time::DeltaTime();
        co_await Engine::NextFrame{};
    }
    StopMovement();
}

bool CustomerMovement::GetRandomPointOnWalkableArea(const glm::vec3& center, float range, glm::vec3& result) const {
    for (int i = 0; i < kRandomPointTries; ++i) {
        glm::vec3 direction = Engine::Random::InsideUnitSphere();
        float length = glm::length(direction);
        // Normalising puts the candidate on the sphere's surface, range away from the centre; a
        // near-zero vector becomes zero, which samples the centre itself and avoids dividing by
        // zero.
        direction = length <= 0.00001f ? glm::vec3(0.f) : direction / length;
        // Candidates high above the floor fail: with range 8 and agent height 2 the search reaches
        // 4, so from a centre on a flat floor the direction (0.8, 0.6, 0) lands 4.8 up and misses.
        Engine::NavMeshHit hit =
            Engine::NavMesh::SamplePosition(center + direction * range, 2.f * _agent->Height(), Engine::NavMesh::AllAreas);
        if (hit.hit) {
            result = hit.position;
            return true;
        }
    }
    result = glm::vec3(0.f);
    return false;
}

} // namespace Model::Actors
