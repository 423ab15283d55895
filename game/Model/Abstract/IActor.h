#pragma once
// Something that can be sent to a target, and that tells what kind of actor it is.
#include "Model/Abstract/EActorKind.h"
#include "Model/Observable/Abstract/IObservableProperty.h"

namespace Model::Abstract {

class IInteractable;

class IActor {
public:
    virtual ~IActor() = default;

    // True while the actor's timed work runs.
    virtual Observable::Abstract::IObservableProperty<bool>& IsInteracting() = 0;
    // Seconds of the current work done so far.
    virtual Observable::Abstract::IObservableProperty<float>& InteractingTimer() = 0;
    // Whether the actor may be sent anywhere now.
    virtual bool ActingAllowed() const = 0;
    // Try to pair with the target (which may be none).
    virtual void AppointToInteractable(IInteractable* target) = 0;
    // Start the work on the target; called by the actor itself once it has arrived or been appointed.
    virtual void Interact(IInteractable* target) = 0;
    // The concrete kind: customer, cleaner, joker or paper carrier.
    virtual EActorKind ActorKind() const = 0;
};

} // namespace Model::Abstract
