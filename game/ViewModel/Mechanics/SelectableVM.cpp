/*
 * Shares two selection flags from the model and publishes them with one command. Flags flow from
 * model to view, while the command flows back through UnSelect to the model, which is held as a
 * reference so that it can be looked up again at each call.
 */
#include "ViewModel/Mechanics/SelectableVM.h"

#include "Model/Abstract/ISelectable.h"
#include "Model/Observable/ObservableProperty.h"

#include <engine/content/ComponentRegistry.h>

namespace ViewModel::Mechanics {

using Model::Observable::Share;

void SelectableVM::Reflect(Engine::TypeBuilder<SelectableVM>& t) {
    ReflectBase(t);
    t.Field("_modelRoot", &SelectableVM::_modelRoot);
}

void SelectableVM::Initialize() {
    auto& selectable = ModelOn<Model::Abstract::ISelectable>(_modelRoot, "_modelRoot");
    _selectable = &selectable;
    _isSelected = Share(selectable.IsSelected());
    _isRightSelection = Share(selectable.IsRightSelection());
    PublishObservable("Is Selected", _isSelected);
    PublishObservable("Is Right Selection", _isRightSelection);
    PublishCommand(kUnSelectCommand, [this] { UnSelect(); });
    AViewModelBase::Initialize();
}

void SelectableVM::Cleanup() {
    AViewModelBase::Cleanup();
    TearDownObservable(_isSelected);
    TearDownObservable(_isRightSelection);
}

// Only a selected model is unselected: UnSelect announces the unselection, which the selection
// manager takes as the end of whatever it holds.
void SelectableVM::UnSelect() {
    auto* selectable = _selectable.Get();
    // A view can keep its copy of the command, so the state is checked at the time of the call:
    // before initialisation, without a model or with nothing selected, it does nothing.
    if (initialized && selectable && selectable->IsSelected().Value()) selectable->UnSelect();
}

} // namespace ViewModel::Mechanics
