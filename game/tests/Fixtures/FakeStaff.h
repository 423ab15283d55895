#pragma once
// A staff member as the selection and the pairing see it: it tells its kind the way every actor
// does, may be selected while it waits, announces its selection like the real ones, and notes
// each appointment it is given instead of doing any work.
#include "Events/Selection.h"
#include "Model/Abstract/IActor.h"
#include "Model/Abstract/ISelectable.h"
#include "Model/Observable/ObservableProperty.h"

#include <engine/core/Component.h>
#include <engine/flow/MessageBroker.h>

#include <functional>

namespace HandTest {

class FakeStaff : public Engine::Component,
                  public Model::Abstract::ISelectable,
                  public Model::Abstract::IActor {
public:
    using Flag = Model::Observable::ObservableProperty<bool>;

    Model::Abstract::EActorKind kind = Model::Abstract::EActorKind::Cleaner;
    Engine::MessageBroker* broker = nullptr;
    bool waiting = true;   // CanSelect
    bool purchased = true; // ActingAllowed
    std::function<void(Model::Abstract::IInteractable*)> onAppointed;

    Model::Observable::Abstract::IObservableProperty<bool>& IsSelected() override { return _selected; }
    Model::Observable::Abstract::IObservableProperty<bool>& IsRightSelection() override { return _right; }
    bool CanSelect() const override { return waiting; }
    void Select() override {
        _selected.Value(true);
        broker->Publish(Events::Selection::ActorSelectedEvent{this});
    }
    void UnSelect() override {
        _selected.Value(false);
        broker->Publish(Events::Selection::ActorUnSelectedEvent{});
    }

    Model::Observable::Abstract::IObservableProperty<bool>& IsInteracting() override { return _interacting; }
    Model::Observable::Abstract::IObservableProperty<float>& InteractingTimer() override { return _timer; }
    bool ActingAllowed() const override { return purchased; }
    void AppointToInteractable(Model::Abstract::IInteractable* target) override {
        if (onAppointed) onAppointed(target);
    }
    void Interact(Model::Abstract::IInteractable*) override {}
    Model::Abstract::EActorKind ActorKind() const override { return kind; }

private:
    Flag _selected{false};
    Flag _right{false};
    Flag _interacting{false};
    Model::Observable::ObservableProperty<float> _timer{0.f};
};

} // namespace HandTest
