/*
 * Stands in for an actor whose kind is fixed at construction: it always allows acting and ignores
 * appointments and interactions, so its observables keep their starting values until a caller
 * writes to them.
 */
#pragma once
// Cleaner, Joker and paper carrier as the targets see them: only their kind matters.
#include "Model/Abstract/IActor.h"
#include "Model/Observable/ObservableProperty.h"

namespace SlotsTest {

using Model::Abstract::EActorKind;

class FakeActor : public Model::Abstract::IActor {
public:
    explicit FakeActor(EActorKind kind) : _kind(kind) {}

    Model::Observable::Abstract::IObservableProperty<bool>& IsInteracting() override { return _interacting; }
    Model::Observable::Abstract::IObservableProperty<float>& InteractingTimer() override { return _timer; }
    bool ActingAllowed() const override { return true; }
    void AppointToInteractable(Model::Abstract::IInteractable*) override {}
    void Interact(Model::Abstract::IInteractable*) override {}
    EActorKind ActorKind() const override { return _kind; }

private:
    EActorKind _kind;
    // The getters hand out references to these members, so such a reference is good only while the
    // actor lives.
    Model::Observable::ObservableProperty<bool> _interacting{false};
    Model::Observable::ObservableProperty<float> _timer{0.f};
};

} // namespace SlotsTest
