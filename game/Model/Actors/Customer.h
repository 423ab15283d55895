#pragma once
// One visitor of the toilet, from spawning until it is removed at the exit or the run-away
// point. Each state's entry action does one step of the visit; firing is queued.
#include "CompositionRoot/Settings/CustomerTraits.h"
#include "Model/Abstract/IActor.h"
#include "Model/Abstract/IInteractable.h"
#include "Model/Abstract/ISelectable.h"
#include "Model/Observable/ObservableProperty.h"

#include <engine/content/PersistentCalls.h>
#include <engine/core/Component.h>
#include <engine/flow/StateMachine.h>

#include <functional>
#include <memory>

namespace Engine {
class MessageBroker;
template <class T> class TypeBuilder;
} // namespace Engine
namespace Bootstrappers {
class UISpawner;
}
namespace CompositionRoot::Settings {
class LevelSettings;
}
namespace Model::Mechanics::Boosters {
class ValuesMultiplier;
}
namespace Model::Slots {
class ISlot;
class QueueOfCustomers;
} // namespace Model::Slots

namespace Model::Actors {

class CustomerMovement;

class Customer : public Engine::Component,
                 public Abstract::ISelectable,
                 public Abstract::IActor,
                 public Abstract::IInteractable {
public:
    enum class State : int32_t {
        Initial = 0,
        Spawning = 1,
        WalkingToQueue = 2,
        Waiting = 3,
        WalkingToInteractable = 4,
        Interacting = 5,
        JokerInteracting = 6,
        WalkingToExit = 7,
        RunningToExit = 8,
        NotAppointedInteraction = 9,
        RunAway = 10,
        Despawning = 11,
    };
    enum class Trigger : int32_t {
        Init = 0,
        Configured = 1,
        DestinationReached = 2,
        Appointed = 3,
        Joker = 4,
        InteractionCompleted = 5,
        NotAppointed = 6,
        VipCashout = 7,
    };

    // How long the Joker makes a customer run about, and one toilet use before the multiplier.
    static constexpr float kJokerRunningTime = 5.f;
    static constexpr float kInteractionTime = 5.f;
    // A customer who was brought paper tips this share of the base reward when it pays.
    static constexpr float kPaperTipShare = 0.5f;

    using ENeedType = CompositionRoot::Settings::ENeedType;
    using ECustomerSex = CompositionRoot::Settings::ECustomerSex;
    using ECustomerType = CompositionRoot::Settings::ECustomerType;

    Customer();
    void Inject(Engine::DiContainer& container) override;

    // Traits, set by the builder.
    Slots::ISlot* CurrentSlot() const { return _currentSlot; }
    void CurrentSlot(Slots::ISlot* slot) { _currentSlot = slot; }
    ENeedType NeedType() const { return _needType; }
    void NeedType(ENeedType need) { _needType = need; }
    ECustomerType CustomerType() const { return _customerType; }
    void CustomerType(ECustomerType type) { _customerType = type; }
    ECustomerSex CustomerSex() const { return _customerSex; }
    void CustomerSex(ECustomerSex sex) { _customerSex = sex; }
    bool CanBeSelected() const { return _canBeSelected; }
    State CurrentState() const { return _stateMachine.State(); }

    // Observables for views.
    Observable::Abstract::IObservableProperty<bool>& NeedPaper() { return *_needPaper; }
    Observable::Abstract::IObservableProperty<bool>& IsWaitingInQueue() { return *_isWaitingInQueue; }
    Observable::Abstract::IObservableProperty<float>& WaitingTimer() { return *_waitingTimer; }
    Observable::Abstract::IObservableProperty<State>& CustomerState() { return *_customerState; }
    // Empty until Initialize.
    Observable::ObservableProperty<ENeedType>* Need() const { return _need.get(); }

    // Creates Need and runs the designer's hooks; called by the spawner.
    void Initialize();

    // ISelectable
    Observable::Abstract::IObservableProperty<bool>& IsSelected() override { return *_isSelected; }
    Observable::Abstract::IObservableProperty<bool>& IsRightSelection() override { return *_isRightSelection; }
    bool CanSelect() const override { return _canBeSelected; }
    void Select() override;
    void UnSelect() override;

    // IActor
    Observable::Abstract::IObservableProperty<bool>& IsInteracting() override { return *_isInteracting; }
    Observable::Abstract::IObservableProperty<float>& InteractingTimer() override { return *_interactingTimer; }
    bool ActingAllowed() const override { return _isWaitingInQueue->Value(); }
    void AppointToInteractable(Abstract::IInteractable* target) override;
    void Interact(Abstract::IInteractable* target) override;
    Abstract::EActorKind ActorKind() const override { return Abstract::EActorKind::Customer; }

    // IInteractable: a waiting customer is seen by the Joker, and by the paper carrier while it
    // needs paper.
    bool IsVisibleToActor(const Abstract::IActor* actor) const override;
    bool InteractionWithActorAllowed(const Abstract::IActor* actor) const override;

    // Notifications; each fires its trigger only when the current state allows it.
    void FinishConfiguration() { FireIfAllowed(Trigger::Configured); }
    void OnDestinationSlotReached() { FireIfAllowed(Trigger::DestinationReached); }
    void OnInteractionCompleted() { FireIfAllowed(Trigger::InteractionCompleted); }
    void EnableJokerInteraction() { FireIfAllowed(Trigger::Joker); }
    void OnNoToiletsForVip() { FireIfAllowed(Trigger::VipCashout); }
    // The waiting time ran out: dirt for the queue place, run away, and tell the others.
    void MissInteraction();

    void AskForToiletPaper() { _needPaper->Value(true); }
    // Paper brought to a customer who asked for it earns a tip on payment.
    void ReceiveToiletPaper();
    bool ReceivedPaper() const { return _receivedPaper; }

    static void Reflect(Engine::TypeBuilder<Customer>& t);

protected:
    void Awake() override;
    void Start() override;

private:
    using Machine = Engine::StateMachine<State, Trigger, Customer>;
    static const Machine::Table& MachineTable();
    void FireIfAllowed(Trigger trigger);
    void SetCustomerState() { _customerState->Value(_stateMachine.State()); }
    void Pay();
    void RequestPaper();
    void SpawnUI(Bootstrappers::UISpawner* spawner);
    Engine::Routine WaitingInQueueRoutine();
    Engine::Routine ToiletInteractionRoutine(float interactionTime, std::function<void()> endInteraction);

    template <class T> using Prop = std::shared_ptr<Observable::ObservableProperty<T>>;

    Slots::ISlot* _currentSlot = nullptr;
    ENeedType _needType = ENeedType::Poo;
    ECustomerType _customerType = ECustomerType::Common;
    ECustomerSex _customerSex = ECustomerSex::Male;
    Prop<bool> _needPaper = Observable::MakeObservable<bool>(false);
    bool _paperRequested = false;
    bool _receivedPaper = false;
    Prop<bool> _isSelected = Observable::MakeObservable<bool>(false);
    Prop<bool> _isRightSelection = Observable::MakeObservable<bool>(false);
    bool _canBeSelected = false;
    Prop<bool> _isWaitingInQueue = Observable::MakeObservable<bool>(false);
    Prop<float> _waitingTimer = Observable::MakeObservable<float>(0.f);
    Engine::PersistentCalls _onInitialize;
    Bootstrappers::UISpawner* _queueTimerSpawner = nullptr;
    Bootstrappers::UISpawner* _interactionTimerSpawner = nullptr;
    CustomerMovement* _movement = nullptr;
    Slots::ISlot* _exitSlot = nullptr;
    Slots::ISlot* _runAwaySlot = nullptr;
    Engine::MessageBroker* _messageBroker = nullptr;
    Slots::QueueOfCustomers* _queueOfCustomers = nullptr;
    const CompositionRoot::Settings::LevelSettings* _levelSettings = nullptr;
    Mechanics::Boosters::ValuesMultiplier* _valuesMultiplier = nullptr;
    Machine _stateMachine{MachineTable(), *this, State::Initial};
    Prop<State> _customerState = Observable::MakeObservable<State>(State::Initial);
    Prop<ENeedType> _need;
    Prop<bool> _isInteracting = Observable::MakeObservable<bool>(false);
    Prop<float> _interactingTimer = Observable::MakeObservable<float>(0.f);
    Engine::RoutineHandle _waitingRoutine;
};

} // namespace Model::Actors
