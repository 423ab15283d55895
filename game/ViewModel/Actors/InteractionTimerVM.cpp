/*
 * Turns the actor found from _actorRoot into three published observables. The flag and the
 * progress are shared from the actor, while the followed object is a property made here.
 * Everything is published before the base Initialize and torn down after the base Cleanup.
 */
#include "ViewModel/Actors/InteractionTimerVM.h"

#include "Model/Abstract/IActor.h"
#include "Model/Observable/ObservableProperty.h"

#include <engine/content/ComponentRegistry.h>

namespace ViewModel::Actors {

using Model::Observable::MakeObservable;
using Model::Observable::Share;

// Gives the flag a value of false before the first Initialize replaces it with the actor's own.
InteractionTimerVM::InteractionTimerVM() : _timerEnabled(MakeObservable<bool>(false)) {}

void InteractionTimerVM::Reflect(Engine::TypeBuilder<InteractionTimerVM>& t) {
    ReflectBase(t);
    t.Field("_actorRoot", &InteractionTimerVM::_actorRoot)
        .Field("_transform", &InteractionTimerVM::_transform);
}

void InteractionTimerVM::Initialize() {
    auto& actor = ModelOn<Model::Abstract::IActor>(_actorRoot, "_actorRoot");
    _actor = &actor;
    // Without a _transform the property still exists, but holds an empty reference.
    _actorTransform =
        MakeObservable<Engine::Ref<Engine::GameObject>>(_transform ? &_transform->gameObject() : nullptr);
    _timerEnabled = Share(actor.IsInteracting());
    _timerProgress = Share(actor.InteractingTimer());
    PublishObservable("Interaction Timer Enabled", _timerEnabled);
    PublishObservable("Interaction Timer Progress", _timerProgress);
    PublishObservable("Transform", _actorTransform);
    AViewModelBase::Initialize();
}

void InteractionTimerVM::Cleanup() {
    AViewModelBase::Cleanup();
    TearDownObservable(_timerEnabled);
    TearDownObservable(_timerProgress);
    TearDownObservable(_actorTransform);
}

} // namespace ViewModel::Actors
