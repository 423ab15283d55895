#pragma once
// The selected actor and target, as announced to the interaction pairing.

namespace Model::Abstract {
class IActor;
class IInteractable;
} // namespace Model::Abstract

namespace Model::Actors {
class Customer;
}

namespace Events::Interactions {

struct ActorSetEvent {
    Model::Abstract::IActor* Actor = nullptr;
};

struct ActorUnsetEvent {};

struct InteractableSetEvent {
    Model::Abstract::IInteractable* Interactable = nullptr;
};

struct InteractableUnsetEvent {};

// A Vip was selected: a suitable target is chosen for it.
struct RandomInteractableSetEvent {
    Model::Actors::Customer* Customer = nullptr;
};

// An actor was sent to a target: accepted (both marked right) or refused (both marked wrong).
// Only the presentation hears it.
struct AppointmentJudgedEvent {
    bool IsRight = false;
};

} // namespace Events::Interactions
