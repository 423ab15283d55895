/*
 * Publishes one bool and one command under fixed keys, then lets the base announce initialization.
 */
#include "ViewModel/Abstract/EmptyViewModel.h"

#include <engine/content/ComponentRegistry.h>

namespace ViewModel::Abstract {

void EmptyViewModel::Reflect(Engine::TypeBuilder<EmptyViewModel>& t) {
    ReflectBase(t);
}

void EmptyViewModel::Initialize() {
    PublishObservable("Bool", _bool);
    PublishCommand("Command", _command);
    AViewModelBase::Initialize();
}

void EmptyViewModel::Cleanup() {
    AViewModelBase::Cleanup();
    // Waits for the base Cleanup, so its listeners run before the property is reset.
    TearDownObservable(_bool);
}

} // namespace ViewModel::Abstract
