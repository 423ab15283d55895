/*
 * Finds an IDirty model from _modelRoot and publishes its flag as "Is Dirty". The flag is shared
 * from the model, so no change handler is needed here, and it is torn down after the base Cleanup.
 */
#include "ViewModel/Mechanics/DirtynessVM.h"

#include "Model/Abstract/IDirty.h"
#include "Model/Observable/ObservableProperty.h"

#include <engine/content/ComponentRegistry.h>

namespace ViewModel::Mechanics {

void DirtynessVM::Reflect(Engine::TypeBuilder<DirtynessVM>& t) {
    ReflectBase(t);
    t.Field("_modelRoot", &DirtynessVM::_modelRoot);
}

void DirtynessVM::Initialize() {
    auto& dirtyble = ModelOn<Model::Abstract::IDirty>(_modelRoot, "_modelRoot");
    _dirtyble = &dirtyble;
    _isDirty = Model::Observable::Share(dirtyble.IsDirty());
    PublishObservable("Is Dirty", _isDirty);
    AViewModelBase::Initialize();
}

void DirtynessVM::Cleanup() {
    AViewModelBase::Cleanup();
    TearDownObservable(_isDirty);
}

} // namespace ViewModel::Mechanics
