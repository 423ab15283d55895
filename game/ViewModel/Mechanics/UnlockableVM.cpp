/*
 * Finds an IUnlockable model from _modelRoot and publishes its shared flag as "Is Unlocked" ahead
 * of the base Initialize. Cleanup runs the base first, then tears the property down; the next
 * Initialize shares it afresh.
 */
#include "ViewModel/Mechanics/UnlockableVM.h"

#include "Model/Abstract/IUnlockable.h"
#include "Model/Observable/ObservableProperty.h"

#include <engine/content/ComponentRegistry.h>

namespace ViewModel::Mechanics {

void UnlockableVM::Reflect(Engine::TypeBuilder<UnlockableVM>& t) {
    ReflectBase(t);
    t.Field("_modelRoot", &UnlockableVM::_modelRoot);
}

void UnlockableVM::Initialize() {
    auto& unlockable = ModelOn<Model::Abstract::IUnlockable>(_modelRoot, "_modelRoot");
    _unlockable = &unlockable;
    _isUnlocked = Model::Observable::Share(unlockable.IsUnlocked());
    PublishObservable("Is Unlocked", _isUnlocked);
    AViewModelBase::Initialize();
}

void UnlockableVM::Cleanup() {
    AViewModelBase::Cleanup();
    TearDownObservable(_isUnlocked);
}

} // namespace ViewModel::Mechanics
