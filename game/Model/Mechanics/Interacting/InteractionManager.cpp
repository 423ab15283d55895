/*
 * Remembers the last announced actor and target and appoints the one to the other. Both ways of
 * setting a target, by announcement or by the search for a Vip, end in ProcessInteraction(), which
 * makes the final checks. Announcing an actor only stores it, so the actor has to come before the
 * target for the pair to be processed at once.
 */
#include "Model/Mechanics/Interacting/InteractionManager.h"

#include "CompositionRoot/Settings/ToiletSettings.h"
#include "Events/Interactions.h"
#include "Model/Abstract/IActor.h"
#include "Model/Abstract/IInteractable.h"
#include "Model/Actors/Customer.h"
#include "Model/Toilets/Toilet.h"

#include <engine/core/Exceptions.h>
#include <engine/core/Runtime.h>
#include <engine/flow/DiContainer.h>
#include <engine/flow/Disposable.h>
#include <engine/flow/MessageBroker.h>

namespace Model::Mechanics::Interacting {

namespace {
using namespace Events::Interactions;

// The first toilet in scene order whose settings fit the Vip and that admits it now.
Toilets::Toilet* FirstToiletFor(Actors::Customer& vip) {
    // A toilet without settings is passed over. Admission is asked last, and only of toilets whose
    // settings fit.
    for (Toilets::Toilet* toilet : Engine::Runtime::FindObjectsOfType<Toilets::Toilet>()) {
        const auto* settings = toilet->ToiletSettings();
        if (settings && settings->AppropriateFor(vip) && toilet->InteractionWithActorAllowed(&vip))
            return toilet;
    }
    return nullptr;
}
} // namespace

void InteractionManager::Inject(Engine::DiContainer& container) {
    _messageBroker = &container.Resolve<Engine::MessageBroker>("General");
}

void InteractionManager::OnEnable() {
    // Inject() must have run before the component is enabled; otherwise this throws before any
    // subscription is made.
    if (!_messageBroker)
        throw Engine::NullReferenceException("InteractionManager was enabled without its message broker");
    _disposables = std::make_shared<Engine::CompositeDisposable>();
    auto& broker = *_messageBroker;
    _disposables->Add(
        broker.Receive<ActorSetEvent>().Subscribe([this](const auto& e) { OnActorSet(e.Actor); }));
    // The unset events' contents are not read: whichever actor or target is held gets cleared.
    _disposables->Add(broker.Receive<ActorUnsetEvent>().Subscribe([this](const auto&) { OnActorUnset(); }));
    _disposables->Add(broker.Receive<InteractableSetEvent>().Subscribe(
        [this](const auto& e) { OnInteractableSet(e.Interactable); }));
    _disposables->Add(
        broker.Receive<InteractableUnsetEvent>().Subscribe([this](const auto&) { OnInteractableUnset(); }));
    _disposables->Add(broker.Receive<RandomInteractableSetEvent>().Subscribe(
        [this](const auto& e) { SetRandomInteractable(e.Customer); }));
}

void InteractionManager::OnDisable() {
    // The container is still null if OnEnable() threw or never ran. Disposing it ends the
    // subscriptions but leaves the held actor and target as they are.
    if (_disposables) _disposables->Dispose();
}

void InteractionManager::OnInteractableSet(Abstract::IInteractable* interactable) {
    // A null target is stored too; ProcessInteraction() then returns without appointing.
    _interactable = interactable;
    ProcessInteraction();
}

void InteractionManager::SetRandomInteractable(Actors::Customer* customer) {
    if (!customer) return;
    Toilets::Toilet* toilet = FirstToiletFor(*customer);
    if (!toilet) {
        // The customer is told directly, and a target held from before stays in place.
        customer->OnNoToiletsForVip();
        return;
    }
    // Only the target is set here. The appointment goes to the held actor, not to the customer
    // passed in, which is why the two must be the same.
    _interactable = toilet;
    ProcessInteraction();
}

// The appointment's unselects clear both fields while it runs; nothing is read after it.
void InteractionManager::ProcessInteraction() {
    Abstract::IActor* actor = _actor.Get();
    Abstract::IInteractable* interactable = _interactable.Get();
    // The null checks must come first, as the later tests call through both pointers. A refused
    // pair stays held, so a later call can try it again.
    if (!actor || !interactable || !actor->ActingAllowed() || !interactable->IsVisibleToActor(actor)) return;
    actor->AppointToInteractable(interactable);
}

} // namespace Model::Mechanics::Interacting
