/*
 * Runs a customer's visit as a table of states whose entry actions move it, claim or free slots,
 * start timers and publish events. Start leads to a queue place; there an appointment, the Joker,
 * a VIP cash-out or the end of the timer picks one of four ways out. The first and third of these
 * to use WalkingToExit, appointment and cash-out, pay on arrival; the other two run off without
 * paying. Walks and timers report back through notifications, and a report the current state does
 * not permit changes nothing.
 */
#include "Model/Actors/Customer.h"

#include "Bootstrappers/UISpawner.h"
#include "CompositionRoot/BindingIds.h"
#include "CompositionRoot/Settings/LevelSettings.h"
#include "Events/CustomerCycle.h"
#include "Events/Dirtyness.h"
#include "Events/Economics.h"
#include "Events/Interactions.h"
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

Customer::Customer() = default;

void Customer::Reflect(Engine::TypeBuilder<Customer>& t) {
    t.Field("CustomerType", &Customer::_customerType)
        .Field("_onInitialize", &Customer::_onInitialize)
        .Field("_queueTimerSpawner", &Customer::_queueTimerSpawner)
        .Field("_interactionTimerSpawner", &Customer::_interactionTimerSpawner)
        .Method("Initialize", &Customer::Initialize);
}

// The exit and run-away places are both ISlot, so the binding id tells them apart. The state
// actions use these borrowed pointers unchecked, so injection must come before Start.
void Customer::Inject(Engine::DiContainer& container) {
    _exitSlot = &container.Resolve<Slots::ISlot>(CompositionRoot::BindingIds::ExitSlot);
    _runAwaySlot = &container.Resolve<Slots::ISlot>(CompositionRoot::BindingIds::RunAwaySlot);
    _messageBroker = &container.Resolve<Engine::MessageBroker>(CompositionRoot::BindingIds::General);
    _queueOfCustomers = &container.Resolve<Slots::QueueOfCustomers>();
    _levelSettings = &container.Resolve<const CompositionRoot::Settings::LevelSettings>();
    _valuesMultiplier = &container.Resolve<Mechanics::Boosters::ValuesMultiplier>();
}

// A missing CustomerMovement throws, while a mover without an agent only leaves the customer
// standing.
void Customer::Awake() {
    _movement = GetComponent<CustomerMovement>();
    if (!_movement) throw Engine::NullReferenceException("Customer needs a CustomerMovement on its object");
    // A mover without an agent (it reports that itself) could never walk the customer off its place.
    if (!_movement->HasAgent()) {
        // The customer then stays in Initial, which permits only Init, so the state actions can
        // use _movement without a check.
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

// Need copies the need held at this moment, so the traits must be set first; a later NeedType call
// does not reach it. It is created before the hooks run, so they can read it.
void Customer::Initialize() {
    _need = Observable::MakeObservable<ENeedType>(_needType);
    _onInitialize.Invoke();
}

void Customer::FireIfAllowed(Trigger trigger) {
    if (_stateMachine.CanFire(trigger)) _stateMachine.Fire(trigger);
}

// One table for every customer: each instance holds only its state.
const Customer::Machine::Table& Customer::MachineTable() {
    // Built once, on first use. The actions capture nothing and receive the customer as an
    // argument, which lets all instances share them.
    static const Machine::Table table = [] {
        Machine::Table t;
        t.OnUnhandledTrigger([](Customer&, State, Trigger) {});

        t.Configure(State::Initial).Permit(Trigger::Init, State::Spawning);

        // Enqueue's result is read from the current slot: null afterwards means no place was
        // given. Otherwise the customer stays here until FinishConfiguration fires Configured.
        t.Configure(State::Spawning).Permit(Trigger::Configured, State::WalkingToQueue).OnEntry([](Customer& c) {
            c._queueOfCustomers->Enqueue(&c);
            if (!c._currentSlot) {
                // Another customer took the last place first; standing at the door forever helps nobody.
                Engine::Log::Info("[Customer] No queue place left; the customer leaves");
                Engine::Destroy(&c.gameObject());
            }
        });

        t.Configure(State::WalkingToQueue).Permit(Trigger::DestinationReached, State::Waiting).OnEntry([](Customer& c) {
            c.SetCustomerState();
            if (c._currentSlot) c._movement->WalkTo(c._currentSlot->Position());
        });

        // OnExit undoes the entry for all four ways out, so none of them leaves the timer running
        // or the customer selectable.
        t.Configure(State::Waiting)
            .Permit(Trigger::Appointed, State::WalkingToInteractable)
            .Permit(Trigger::NotAppointed, State::NotAppointedInteraction)
            .Permit(Trigger::Joker, State::JokerInteracting)
            .Permit(Trigger::VipCashout, State::WalkingToExit)
            .OnEntry([](Customer& c) {
                c.SpawnUI(c._queueTimerSpawner);
                c._isWaitingInQueue->Value(true);
                c._canBeSelected = true;
                c._waitingRoutine = c.StartRoutine(c.WaitingInQueueRoutine());
                c.SetCustomerState();
                // Asked last, when the waiting flag is already up, because a paper carrier sees
                // only a customer that both waits and needs paper.
                c.RequestPaper();
            })
            .OnExit([](Customer& c) {
                c.StopRoutine(c._waitingRoutine);
                c._isWaitingInQueue->Value(false);
                c._canBeSelected = false;
            });

        t.Configure(State::WalkingToInteractable)
            .Permit(Trigger::DestinationReached, State::Interacting)
            .OnEntry([](Customer& c) {
                if (c._currentSlot) c._movement->WalkTo(c._currentSlot->Position());
                c.SetCustomerState();
            });

        t.Configure(State::Interacting)
            .Permit(Trigger::InteractionCompleted, State::WalkingToExit)
            .OnEntry([](Customer& c) {
                c.SpawnUI(c._interactionTimerSpawner);
                // The slot is held as ISlot; the cast asks the same object for its IInteractable
                // side and gives null if it has none.
                if (auto* target = dynamic_cast<Abstract::IInteractable*>(c._currentSlot)) c.Interact(target);
                c.SetCustomerState();
            });

        // The queue place is given up at once, not after the running, which is why RunningToExit
        // frees nothing.
        t.Configure(State::JokerInteracting)
            .Permit(Trigger::DestinationReached, State::RunningToExit)
            .OnEntry([](Customer& c) {
                if (c._currentSlot) c._currentSlot->FreeCustomer(&c);
                c._movement->RandomRunning(kJokerRunningTime);
                c.SetCustomerState();
            });

        // Entered after toilet use or by VIP cash-out, so the slot freed is the toilet or the
        // queue place. It is freed first, while _currentSlot still names the place being left.
        // Arrival is the only permitted way out, so OnExit pays once.
        t.Configure(State::WalkingToExit)
            .Permit(Trigger::DestinationReached, State::Despawning)
            .OnEntry([](Customer& c) {
                if (c._currentSlot) c._currentSlot->FreeCustomer(&c);
                c._exitSlot->AcceptCustomer(&c);
                c._movement->WalkTo(c._exitSlot->Position());
                c.SetCustomerState();
            })
            .OnExit([](Customer& c) { c.Pay(); });

        t.Configure(State::RunningToExit)
            .Permit(Trigger::DestinationReached, State::Despawning)
            .OnEntry([](Customer& c) {
                c._exitSlot->AcceptCustomer(&c);
                c._movement->RunTo(c._exitSlot->Position());
                c.SetCustomerState();
            });

        // A passing state: it asks for dirt while _currentSlot is still the queue place, which
        // RunAway then frees.
        t.Configure(State::NotAppointedInteraction)
            .Permit(Trigger::InteractionCompleted, State::RunAway)
            .OnEntry([](Customer& c) {
                c._messageBroker->Publish(
                    Events::Dirtyness::DirtRequestEvent{dynamic_cast<Abstract::IDirty*>(c._currentSlot)});
                // Because firing is queued, this entry finishes first and views are told of
                // NotAppointedInteraction before RunAway.
                c._stateMachine.Fire(Trigger::InteractionCompleted);
                c.SetCustomerState();
            });

        t.Configure(State::RunAway).Permit(Trigger::DestinationReached, State::Despawning).OnEntry([](Customer& c) {
            if (c._currentSlot) c._currentSlot->FreeCustomer(&c);
            c._runAwaySlot->AcceptCustomer(&c);
            c._movement->RunTo(c._runAwaySlot->Position());
            c.SetCustomerState();
        });

        // The last state, with no trigger leading out. It follows the walk to the exit or run-away
        // slot, which accepted the customer before that walk began.
        t.Configure(State::Despawning).OnEntry([](Customer& c) {
            if (c._currentSlot) c._currentSlot->PlaceCustomer(&c);
        });
        return t;
    }();
    return table;
}

void Customer::SpawnUI(Bootstrappers::UISpawner* spawner) {
    if (spawner) spawner->Spawn();
}

// Reward and tip are truncated separately, then added. With a reward of 25 and a multiplier of
// 1.5, 37.5 gives 37 and the tip of 18.75 gives 18, so 55 is paid, where truncating the sum would
// give 56.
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
    // The need is read before it is cleared: paper nobody asked for earns no tip, and a second
    // delivery changes nothing.
    if (_needPaper->Value()) _receivedPaper = true;
    _needPaper->Value(false);
}

// A VIP sends its own event instead of the common one, so listeners to ActorSelectedEvent do not
// hear of it.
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

// A null or refused target takes the else branch: the customer keeps its place, its state and its
// selection, and only the target is unselected. An allowed target goes no further unless the
// customer is in Waiting, the one state that permits Appointed.
void Customer::AppointToInteractable(Abstract::IInteractable* target) {
    auto* selectable = dynamic_cast<Abstract::ISelectable*>(target);
    if (target && target->InteractionWithActorAllowed(this)) {
        if (!_stateMachine.CanFire(Trigger::Appointed)) return;
        // Checked before the queue place is given up, so a bad target costs the customer nothing.
        auto* slot = dynamic_cast<Slots::ISlot*>(target);
        if (!slot)
            throw Engine::InvalidOperationException("[" + Engine::ShortTypeName(typeid(*this)) +
                                                    "] Appoint to interactable Failed. Not a ISlot");
        // The old place is freed before the new slot accepts the customer, and both come before
        // the trigger, since the entry action of WalkingToInteractable walks to whatever slot is
        // current.
        if (_currentSlot) _currentSlot->FreeCustomer(this);
        slot->AcceptCustomer(this);
        _stateMachine.Fire(Trigger::Appointed);
        _isRightSelection->Value(true);
        if (selectable) selectable->IsRightSelection().Value(true);
        _messageBroker->Publish(Events::Interactions::AppointmentJudgedEvent{true});
        UnSelect();
    } else {
        Engine::Log::Warning("Interaction not allowed");
        _isRightSelection->Value(false);
        if (selectable) selectable->IsRightSelection().Value(false);
        _messageBroker->Publish(Events::Interactions::AppointmentJudgedEvent{false});
    }
    if (selectable) selectable->UnSelect();
}

void Customer::Interact(Abstract::IInteractable* target) {
    auto* toilet = dynamic_cast<Toilets::Toilet*>(target);
    if (!toilet) return;
    // Marked before the event goes out, so its listeners already find the toilet occupied.
    toilet->IsOccupied().Value(true);
    _messageBroker->Publish(Events::CustomerCycle::ToiletUseStartedEvent{this});
    StartRoutine(ToiletInteractionRoutine(kInteractionTime, [this, toilet] {
        // Completion comes first and starts the customer's departure; only then is the toilet
        // declared unoccupied and dirt requested for it.
        OnInteractionCompleted();
        toilet->IsOccupied().Value(false);
        _messageBroker->Publish(Events::Dirtyness::DirtRequestEvent{toilet});
    }));
}

// Visibility and permission are separate: the Joker sees a waiting VIP, but
// InteractionWithActorAllowed refuses it.
bool Customer::IsVisibleToActor(const Abstract::IActor* actor) const {
    if (!_isWaitingInQueue->Value() || !actor) return false;
    switch (actor->ActorKind()) {
    case EActorKind::Joker: return true;
    case EActorKind::Paper: return _needPaper->Value();
    default: return false;
    }
}

// Does not ask whether the customer is waiting; for the Joker, the state machine does, as it
// permits that trigger only in Waiting.
bool Customer::InteractionWithActorAllowed(const Abstract::IActor* actor) const {
    if (!actor) return false;
    switch (actor->ActorKind()) {
    case EActorKind::Joker: return _customerType != ECustomerType::Vip;
    // The paper carrier serves a customer who asked for paper.
    case EActorKind::Paper: return _needPaper->Value();
    default: return false;
    }
}

// If the customer has already left Waiting, nothing is fired and no missed event is sent.
void Customer::MissInteraction() {
    if (!_stateMachine.CanFire(Trigger::NotAppointed)) return;
    _stateMachine.Fire(Trigger::NotAppointed);
    _messageBroker->Publish(Events::CustomerCycle::CustomerMissedEvent{this});
}

Engine::Routine Customer::WaitingInQueueRoutine() {
    // Handicapped customers share the common budget; only VIPs have their own.
    const float budget = _customerType == ECustomerType::Vip ? _levelSettings->VipCustomerWaitingTime()
                                                             : _levelSettings->CommonCustomerWaitingTime();
    // The multiplier is passed as a function rather than a number, so the wait can read its
    // current value instead of one fixed at the start.
    co_await Engine::WaitScaledSeconds(
        budget, [this] { return _valuesMultiplier->customerWaitingTimeMultiplier(); },
        [this](float waited) { _waitingTimer->Value(waited); });
    // Sets the timer to exactly the full budget, whatever the last progress report was.
    _waitingTimer->Value(budget);
    MissInteraction();
}

// The callback is taken by value because it must live in the coroutine across the waits; a
// reference to the caller's temporary would dangle.
Engine::Routine Customer::ToiletInteractionRoutine(float interactionTime, std::function<void()> endInteraction) {
    _interactingTimer->Value(0.f);
    _isInteracting->Value(true);
    co_await Engine::WaitScaledSeconds(
        interactionTime, [this] { return _valuesMultiplier->customerInteractionSpeedMultiplier(); },
        [this](float spent) { _interactingTimer->Value(spent); });
    _interactingTimer->Value(interactionTime);
    // Leaves the full timer in place for a frame before the interaction flag drops and the
    // callback sends the customer on.
    co_await Engine::NextFrame{};
    _isInteracting->Value(false);
    endInteraction();
}

} // namespace Model::Actors
