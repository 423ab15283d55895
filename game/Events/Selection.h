#pragma once
// Events of selecting and unselecting actors and targets by touch.

namespace Model::Abstract {
class IActor;
class IInteractable;
class ISelectable;
} // namespace Model::Abstract

namespace Model::Actors {
class Customer;
}

namespace Events::Selection {

// A tap hit something selectable.
struct SelectionRequestEvent {
    Model::Abstract::ISelectable* Selectable = nullptr;
};

struct ActorSelectedEvent {
    Model::Abstract::IActor* Actor = nullptr;
};

struct ActorUnSelectedEvent {};

// Published instead of ActorSelectedEvent when the customer is a Vip.
struct VipCustomerSelectedEvent {
    Model::Actors::Customer* Customer = nullptr;
};

struct CustomerUnSelectedEvent {
    Model::Actors::Customer* Customer = nullptr;
};

struct InteractableSelectedEvent {
    Model::Abstract::IInteractable* Interactable = nullptr;
};

// Publishers leave Interactable empty.
struct InteractableUnSelectedEvent {
    Model::Abstract::IInteractable* Interactable = nullptr;
};

struct DestinationUnSelectedEvent {};

} // namespace Events::Selection
