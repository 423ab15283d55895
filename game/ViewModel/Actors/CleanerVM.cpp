/*
 * Shares the cleaner's state and publishes it as "Cleaner State" before the base Initialize runs;
 * Cleanup goes the other way, base first and the property last.
 */
#include "ViewModel/Actors/CleanerVM.h"

#include <engine/content/ComponentRegistry.h>

namespace ViewModel::Actors {

void CleanerVM::Reflect(Engine::TypeBuilder<CleanerVM>& t) {
    ReflectBase(t);
    t.Field("_cleaner", &CleanerVM::_cleaner);
}

void CleanerVM::Initialize() {
    _state = Model::Observable::Share(Required(_cleaner, "_cleaner").CleanerState());
    PublishObservable("Cleaner State", _state);
    AViewModelBase::Initialize();
}

void CleanerVM::Cleanup() {
    AViewModelBase::Cleanup();
    TearDownObservable(_state);
}

} // namespace ViewModel::Actors
