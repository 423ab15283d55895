#include "Model/Actors/Customer.h"

#include "Bootstrappers/UISpawner.h"
#include "CompositionRoot/BindingIds.h"
#include "CompositionRoot/Settings/LevelSettings.h"
#include "Events/CustomerCycle.h"
#include "Events/Dirtyness.h"
#include "Events/Economics.h"
#include "Events/Selection.h"
#include "Events/ToiletPaper.h"
#include "Extensions/NumbersExtensions.h"
#include "Model/Abstract/IDirty.h"
#include "Model/Actors/CustomerMovement.h"
#include "Model/Mechanics/Boosters/ValuesMultiplier.h"
#include "Model/Slots/ISlot.h"
#include "Model/Slots/QueueOfCustomers.h"
#include "Model/Toilets/Toilet.h"

#include <engine/content/ComponentRegistry.h>
#include <engine/core/Log.h>
#include <engine/core/TypeName.h>
#include <engine/flow/DiContainer.h>
#include <engine/flow/MessageBroker.h>
#include <engine/flow/ScaledWait.h>

#include <algorithm>

namespace Model::Actors {

using Abstract::EActorKind;

Customer::Customer() { BuildStateMachine(); }

void Customer::Reflect(Engine::TypeBuilder<Customer>& t) {
    t.Field("CustomerType", &Customer::_customerType)
        .Field("_onInitialize", &Customer::_onInitialize)
        .Field("_queueTimerSpawner", &Customer::_queueTimerSpawner)
        .Field("_interactionTimerSpawner", &Customer::_interactionTimerSpawner)
        .Method("Initialize", &Customer::Initialize);
}

void Customer::Inject(Engine::DiContainer& container) {
    _exitSlot = &container.Resolve<Slots::ISlot>(CompositionRoot::BindingIds::ExitSlot);
    _runAwaySlot = &container.Resolve<Slots::ISlot>(CompositionRoot::BindingIds::RunAwaySlot);
    _messageBroker = &container.Resolve<Engine::MessageBroker>(CompositionRoot::BindingIds::General);
    _queueOfCustomers = &container.Resolve<Slots::QueueOfCustomers>();
    _levelSettings = &container.Resolve<const CompositionRoot::Settings::LevelSettings>();
    _valuesMultiplier = &container.Resolve<Mechanics::Boosters::ValuesMultiplier>();
}

void Customer::Awake() {
    _movement = GetComponent<CustomerMovement>();
    if (!_movement) throw Engine::NullReferenceException("Customer needs a CustomerMovement on its object");
    // A mover without an agent (it reports that itself) could never walk the customer off its place.
    if (!_movement->HasAgent()) {
        _movement = nullptr;
        return;
    }
    // The first walk is sent from this component's first frame and is heard only once the mover
    // has had its own; a template that lists them the other way round strands its customers.
    const auto& components = gameObject().Components();
    auto indexOf = [&](const Engine::Component* c) {
        return std::find_if(components.begin(), components.end(), [c](const auto& p) { return p.get() == c; });
    };
    if (indexOf(_movement) > indexOf(this))
        Engine::Log::Error("[Customer] CustomerMovement must be listed before Customer on '" + gameObject().Name() +
                           "'");
}

// The mover is listed before the customer on every template, so its first-frame step has run.
void Customer::Start() {
    // Without a usable mover (reported by Awake) the customer never sets off, nor takes a place.
    if (_movement) FireIfAllowed(Trigger::Init);
}

void Customer::Initialize() {
    _need = Observable::MakeObservable<ENeedType>(_needType);
    _onInitialize.Invoke();
}

void Customer::FireIfAllowed(Trigger trigger) {
    if (_stateMachine.CanFire(trigger)) _stateMachine.Fire(trigger);
}

void Customer::BuildStateMachine() {
    auto& sm = _stateMachine;
    sm.OnUnhandledTrigger([](State, Trigger) {});

    sm.Configure(State::Initial).Permit(Trigger::Init, State::Spawning);

    sm.Configure(State::Spawning).Permit(Trigger::Configured, State::WalkingToQueue).OnEntry([this] {
        _queueOfCustomers->Enqueue(this);
        if (!_currentSlot) {
            // Another customer took the last place first; standing at the door forever helps nobody.
            Engine::Log::Info("[Customer] No queue place left; the customer leaves");
            Engine::Destroy(&gameObject());
        }
    });

    sm.Configure(State::WalkingToQueue).Permit(Trigger::DestinationReached, State::Waiting).OnEntry([this] {
        SetCustomerState();
        if (_currentSlot) _movement->WalkTo(_currentSlot->Position());
    });

    sm.Configure(State::Waiting)
        .Permit(Trigger::Appointed, State::WalkingToInteractable)
        .Permit(Trigger::NotAppointed, State::NotAppointedInteraction)
        .Permit(Trigger::Joker, State::JokerInteracting)
        .Permit(Trigger::VipCashout, State::WalkingToExit)
        .OnEntry([this] {
            SpawnUI(_queueTimerSpawner);
            _isWaitingInQueue->Value(true);
            _canBeSelected = true;
            _waitingRoutine = StartRoutine(WaitingInQueueRoutine());
            SetCustomerState();
            RequestPaper();
        })
        .OnExit([this] {
            StopRoutine(_waitingRoutine);
            _isWaitingInQueue->Value(false);
            _canBeSelected = false;
        });

    sm.Configure(State::WalkingToInteractable)
        .Permit(Trigger::DestinationReached, State::Interacting)
        .OnEntry([this] {
            if (_currentSlot) _movement->WalkTo(_currentSlot->Position());
            SetCustomerState();
        });

    sm.Configure(State::Interacting).Permit(Trigger::InteractionCompleted, State::WalkingToExit).OnEntry([this] {
        SpawnUI(_interactionTimerSpawner);
        if (auto* target = dynamic_cast<Abstract::IInteractable*>(_currentSlot)) Interact(target);
        SetCustomerState();
    });

    sm.Configure(State::JokerInteracting).Permit(Trigger::DestinationReached, State::RunningToExit).OnEntry([this] {
        if (_currentSlot) _currentSlot->FreeCustomer(this);
        _movement->RandomRunning(kJokerRunningTime);
        SetCustomerState();
    });

    sm.Configure(State::WalkingToExit)
        .Permit(Trigger::DestinationReached, State::Despawning)
        .OnEntry([this] {
            if (_currentSlot) _currentSlot->FreeCustomer(this);
            _exitSlot->AcceptCustomer(this);
            _movement->WalkTo(_exitSlot->Position());
            SetCustomerState();
        })
        .OnExit([this] { Pay(); });

    sm.Configure(State::RunningToExit).Permit(Trigger::DestinationReached, State::Despawning).OnEntry([this] {
        _exitSlot->AcceptCustomer(this);
        _movement->RunTo(_exitSlot->Position());
        SetCustomerState();
    });

    sm.Configure(State::NotAppointedInteraction)
        .Permit(Trigger::InteractionCompleted, State::RunAway)
        .OnEntry([this] {
            _messageBroker->Publish(Events::Dirtyness::DirtRequestEvent{dynamic_cast<Abstract::IDirty*>(_currentSlot)});
            _stateMachine.Fire(Trigger::InteractionCompleted);
            SetCustomerState();
        });

    sm.Configure(State::RunAway).Permit(Trigger::DestinationReached, State::Despawning).OnEntry([this] {
        if (_currentSlot) _currentSlot->FreeCustomer(this);
        _runAwaySlot->AcceptCustomer(this);
        _movement->RunTo(_runAwaySlot->Position());
        SetCustomerState();
    });

    sm.Configure(State::Despawning).OnEntry([this] {
        if (_currentSlot) _currentSlot->PlaceCustomer(this);
    });
}

void Customer::SpawnUI(Bootstrappers::UISpawner* spawner) {
    if (spawner) spawner->Spawn();
}

void Customer::Pay() {
    const float income = _valuesMultiplier->currencyIncomeMultiplier();
    const float reward = static_cast<float>(_levelSettings->ResultCurrency());
    int32_t paid = Extensions::NumbersExtensions::TruncateToInt32(reward * income);
    if (_receivedPaper) paid += Extensions::NumbersExtensions::TruncateToInt32(reward * kPaperTipShare * income);
    _messageBroker->Publish(Events::Economics::AddCurrencyEvent{paid});
}

// Only a Poo customer may come to need paper, and it asks once, when it starts to wait; the
// paper manager decides.
void Customer::RequestPaper() {
    if (_paperRequested || _needType != ENeedType::Poo) return;
    _paperRequested = true;
    _messageBroker->Publish(Events::ToiletPaper::PaperRequestEvent{this});
}

void Customer::ReceiveToiletPaper() {
    if (_needPaper->Value()) _receivedPaper = true;
    _needPaper->Value(false);
}

void Customer::Select() {
    _isSelected->Value(true);
    if (_customerType == ECustomerType::Vip)
        _messageBroker->Publish(Events::Selection::VipCustomerSelectedEvent{this});
    else
        _messageBroker->Publish(Events::Selection::ActorSelectedEvent{this});
}

void Customer::UnSelect() {
    _isSelected->Value(false);
    _messageBroker->Publish(Events::Selection::ActorUnSelectedEvent{});
}

void Customer::AppointToInteractable(Abstract::IInteractable* target) {
    auto* selectable = dynamic_cast<Abstract::ISelectable*>(target);
    if (target && target->InteractionWithActorAllowed(this)) {
        if (!_stateMachine.CanFire(Trigger::Appointed)) return;
        // Checked before the queue place is given up, so a bad target costs the customer nothing.
        auto* slot = dynamic_cast<Slots::ISlot*>(target);
        if (!slot)
            throw Engine::InvalidOperationException("[" + Engine::ShortTypeName(typeid(*this)) +
                                                    "] Appoint to interactable Failed. Not a ISlot");
        if (_currentSlot) _currentSlot->FreeCustomer(this);
        slot->AcceptCustomer(this);
        _stateMachine.Fire(Trigger::Appointed);
        _isRightSelection->Value(true);
        if (selectable) selectable->IsRightSelection().Value(true);
        UnSelect();
    } else {
        Engine::Log::Warning("Interaction not allowed");
        _isRightSelection->Value(false);
        if (selectable) selectable->IsRightSelection().Value(false);
    }
    if (selectable) selectable->UnSelect();
}

void Customer::Interact(Abstract::IInteractable* target) {
    auto* toilet = dynamic_cast<Toilets::Toilet*>(target);
    if (!toilet) return;
    toilet->IsOccupied().Value(true);
    StartRoutine(ToiletInteractionRoutine(kInteractionTime, [this, toilet] {
        OnInteractionCompleted();
        toilet->IsOccupied().Value(false);
        _messageBroker->Publish(Events::Dirtyness::DirtRequestEvent{toilet});
    }));
}

bool Customer::IsVisibleToActor(const Abstract::IActor* actor) const {
    if (!_isWaitingInQueue->Value() || !actor) return false;
    switch (actor->ActorKind()) {
    case EActorKind::Joker: return true;
    case EActorKind::Paper: return _needPaper->Value();
    default: return false;
    }
}

bool Customer::InteractionWithActorAllowed(const Abstract::IActor* actor) const {
    if (!actor) return false;
    switch (actor->ActorKind()) {
    case EActorKind::Joker: return _customerType != ECustomerType::Vip;
    // The paper carrier serves a customer who asked for paper.
    case EActorKind::Paper: return _needPaper->Value();
    default: return false;
    }
}

void Customer::MissInteraction() {
    if (!_stateMachine.CanFire(Trigger::NotAppointed)) return;
    _stateMachine.Fire(Trigger::NotAppointed);
    _messageBroker->Publish(Events::CustomerCycle::CustomerMissedEvent{this});
}

Engine::Routine Customer::WaitingInQueueRoutine() {
    const float budget = _customerType == ECustomerType::Vip ? _levelSettings->VipCustomerWaitingTime()
                                                             : _levelSettings->CommonCustomerWaitingTime();
    co_await Engine::WaitScaledSeconds(
        budget, [this] { return _valuesMultiplier->customerWaitingTimeMultiplier(); },
        [this](float waited) { _waitingTimer->Value(waited); });
    _waitingTimer->Value(budget);
    MissInteraction();
}

Engine::Routine Customer::ToiletInteractionRoutine(float interactionTime, std::function<void()> endInteraction) {
    _interactingTimer->Value(0.f);
    _isInteracting->Value(true);
    co_await Engine::WaitScaledSeconds(
        interactionTime, [this] { return _valuesMultiplier->customerInteractionSpeedMultiplier(); },
        [this](float spent) { _interactingTimer->Value(spent); });
    _interactingTimer->Value(interactionTime);
    co_await Engine::NextFrame{};
    _isInteracting->Value(false);
    endInteraction();
}

} // namespace Model::Actors
