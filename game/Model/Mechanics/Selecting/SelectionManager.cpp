/*
 * Answers selection events from the broker by updating two references, the current actor and the
 * last offered target, and publishing Set and Unset events. A press only calls Select or UnSelect
 * on the object; the references change when the resulting events come back to the handlers here.
 * Inject has to run before OnEnable, and OnDisable ends the subscriptions but leaves both
 * references as they were.
 */
#include "Model/Mechanics/Selecting/SelectionManager.h"

#include "Events/CustomerCycle.h"
#include "Events/Interactions.h"
#include "Events/Selection.h"
#include "Model/Abstract/IActor.h"
#include "Model/Abstract/IInteractable.h"
#include "Model/Abstract/ISelectable.h"
#include "Model/Actors/Customer.h"

#include <engine/core/Exceptions.h>
#include <engine/flow/DiContainer.h>
#include <engine/flow/Disposable.h>
#include <engine/flow/MessageBroker.h>

namespace Model::Mechanics::Selecting {

namespace {
using namespace Events::Selection;
using namespace Events::Interactions;

bool IsStaff(const Abstract::IActor& actor) {
    return Abstract::IsStaff(actor.ActorKind());
}
} // namespace

void SelectionManager::Inject(Engine::DiContainer& container) {
    _messageBroker = &container.Resolve<Engine::MessageBroker>("General");
}

void SelectionManager::OnEnable() {
    if (!_messageBroker)
        throw Engine::NullReferenceException("SelectionManager was enabled without its message broker");
    // Each enable needs a new composite, because OnDisable disposed the previous one. The handlers
    // capture this, so they must not outlive that disposal.
    _disposables = std::make_shared<Engine::CompositeDisposable>();
    auto& broker = *_messageBroker;
    _disposables->Add(broker.Receive<SelectionRequestEvent>().Subscribe(
        [this](const auto& e) { ProcessSelectionRequest(e.Selectable); }));
    _disposables->Add(
        broker.Receive<ActorSelectedEvent>().Subscribe([this](const auto& e) { OnActorSelected(e.Actor); }));
    _disposables->Add(
        broker.Receive<ActorUnSelectedEvent>().Subscribe([this](const auto&) { OnActorUnSelected(); }));
    _disposables->Add(broker.Receive<Events::CustomerCycle::CustomerMissedEvent>().Subscribe(
        [this](const auto& e) { OnCustomerMissed(e.Customer); }));
    _disposables->Add(broker.Receive<VipCustomerSelectedEvent>().Subscribe(
        [this](const auto& e) { OnVipCustomerSelected(e.Customer); }));
    _disposables->Add(broker.Receive<InteractableSelectedEvent>().Subscribe(
        [this](const auto& e) { OnInteractableSelected(e.Interactable); }));
    _disposables->Add(broker.Receive<InteractableUnSelectedEvent>().Subscribe(
        [this](const auto&) { OnInteractableUnSelected(); }));
}

void SelectionManager::OnDisable() {
    if (_disposables) _disposables->Dispose();
}

void SelectionManager::ProcessSelectionRequest(Abstract::ISelectable* selectable) {
    // CanSelect guards both directions: a selected object that answers false is not unselected by
    // a press either.
    if (!selectable || !selectable->CanSelect()) return;
    if (selectable->IsSelected().Value())
        selectable->UnSelect();
    else
        selectable->Select();
}

// The old actor's unselect comes back through OnActorUnSelected, so the pairing hears "unset"
// before the new actor's "set".
void SelectionManager::OnActorSelected(Abstract::IActor* actor) {
    Abstract::IActor* held = _selectedActor.Get();
    // Announcing the held actor again would unselect it and hold it unselected.
    if (!actor || actor == held) return;
    // The staff member stays the actor here. The cast yields null for an actor that is no
    // IInteractable, and OfferInteractable then does nothing.
    if (held && IsStaff(*held) && !IsStaff(*actor)) {
        OfferInteractable(dynamic_cast<Abstract::IInteractable*>(actor));
        return;
    }
    // A customer left for a staff member is not unselected; it stays marked.
    if (held && IsStaff(*held) == IsStaff(*actor)) UnSelect(held);
    // This must follow the unselect above: OnActorUnSelected clears _selectedActor, so an actor
    // stored earlier would be lost.
    SetActor(actor);
}

void SelectionManager::OnActorUnSelected() {
    _selectedActor = nullptr;
    _messageBroker->Publish(ActorUnsetEvent{});
}

void SelectionManager::OnCustomerMissed(Actors::Customer* customer) {
    Abstract::IActor* held = _selectedActor.Get();
    // A missed customer that is not the held actor leaves the selection alone. The reference is
    // cleared by OnActorUnSelected, not here.
    if (customer && held == static_cast<Abstract::IActor*>(customer)) customer->UnSelect();
}

// The pairing must have the Vip as its actor before it is asked to choose a toilet for it.
void SelectionManager::OnVipCustomerSelected(Actors::Customer* customer) {
    if (!customer) return;
    // The held actor goes first, staff or customer, so that its ActorUnsetEvent does not arrive
    // after the Vip's ActorSetEvent.
    if (Abstract::IActor* held = _selectedActor.Get()) UnSelect(held);
    _messageBroker->Publish(ActorSetEvent{customer});
    _messageBroker->Publish(RandomInteractableSetEvent{customer});
}

void SelectionManager::OnInteractableSelected(Abstract::IInteractable* interactable) {
    // With no actor held, or one destroyed since, the target is neither stored nor announced.
    if (!_selectedActor) return;
    OfferInteractable(interactable);
}

void SelectionManager::OnInteractableUnSelected() {
    _selectedInteractable = nullptr;
    _messageBroker->Publish(InteractableUnsetEvent{});
}

void SelectionManager::SetActor(Abstract::IActor* actor) {
    // Stored before publishing, so a listener calling SelectedActor() during the event already
    // gets the new actor.
    _selectedActor = actor;
    _messageBroker->Publish(ActorSetEvent{actor});
}

void SelectionManager::OfferInteractable(Abstract::IInteractable* interactable) {
    if (!interactable) return;
    _selectedInteractable = interactable;
    _messageBroker->Publish(InteractableSetEvent{interactable});
}

void SelectionManager::UnSelect(Abstract::IActor* actor) {
    // The cast crosses from one interface to the other on the same object; an actor that is not
    // ISelectable is passed over.
    if (auto* selectable = dynamic_cast<Abstract::ISelectable*>(actor)) selectable->UnSelect();
}

} // namespace Model::Mechanics::Selecting
