#pragma once
// Pairs the announced actor with the announced target: when a target is announced and the actor
// may act and sees it, the actor is appointed to it, and the actor's appointment decides the
// rest. For a Vip it chooses the toilet itself: the first that fits and admits it, in scene order.
//
// Actors and targets are components, held weakly.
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
} // namespace Model::Abstract

namespace Model::Actors {
class Customer;
}

namespace Model::Mechanics::Interacting {

class InteractionManager : public Engine::Component {
public:
    void Inject(Engine::DiContainer& container) override;

    void OnActorSet(Abstract::IActor* actor) { _actor = actor; }
    void OnActorUnset() { _actor = nullptr; }
    void OnInteractableSet(Abstract::IInteractable* interactable);
    void OnInteractableUnset() { _interactable = nullptr; }
    // The Vip must already be the actor.
    void SetRandomInteractable(Actors::Customer* customer);
    // Appoints the actor to the target when both are there, the actor may act and sees the target.
    void ProcessInteraction();

    Abstract::IActor* Actor() const { return _actor.Get(); }
    Abstract::IInteractable* Interactable() const { return _interactable.Get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::MessageBroker* _messageBroker = nullptr;
    std::shared_ptr<Engine::CompositeDisposable> _disposables;
    Engine::Ref<Abstract::IActor> _actor;
    Engine::Ref<Abstract::IInteractable> _interactable;
};

} // namespace Model::Mechanics::Interacting
