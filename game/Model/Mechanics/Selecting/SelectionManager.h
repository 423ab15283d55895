#pragma once
// Turns presses on selectable things into the selection protocol: keeps at most one selected
// actor (a customer or a staff member) and announces actors and targets to the interaction
// pairing. A customer pressed while a staff member is the actor becomes that member's target.
//
// Actors and targets are components; the manager holds them weakly, so one destroyed while
// held reads as none.
#include <engine/core/Component.h>
#include <engine/core/Ref.h>

#include <memory>

namespace Engine {
class CompositeDisposable;
class MessageBroker;
} // namespace Engine

namespace Model::Abstract {
class IActor;
class IInteractable;
class ISelectable;
} // namespace Model::Abstract

namespace Model::Actors {
class Customer;
}

namespace Model::Mechanics::Selecting {

class SelectionManager : public Engine::Component {
public:
    void Inject(Engine::DiContainer& container) override;

    // Toggles the selection of s, when s may be selected now.
    void ProcessSelectionRequest(Abstract::ISelectable* selectable);
    void OnActorSelected(Abstract::IActor* actor);
    void OnActorUnSelected();
    void OnCustomerMissed(Actors::Customer* customer);
    // A Vip is announced and handed to the pairing at once, and never held as the actor.
    void OnVipCustomerSelected(Actors::Customer* customer);
    void OnInteractableSelected(Abstract::IInteractable* interactable);
    void OnInteractableUnSelected();

    Abstract::IActor* SelectedActor() const { return _selectedActor.Get(); }
    // The target last offered to an actor.
    Abstract::IInteractable* SelectedInteractable() const { return _selectedInteractable.Get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetActor(Abstract::IActor* actor);
    void OfferInteractable(Abstract::IInteractable* interactable);
    static void UnSelect(Abstract::IActor* actor);

    Engine::MessageBroker* _messageBroker = nullptr;
    std::shared_ptr<Engine::CompositeDisposable> _disposables;
    Engine::Ref<Abstract::IActor> _selectedActor;
    Engine::Ref<Abstract::IInteractable> _selectedInteractable;
};

} // namespace Model::Mechanics::Selecting
