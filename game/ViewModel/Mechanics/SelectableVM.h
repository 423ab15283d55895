#pragma once
// A selectable object's selection flags, for its outline, and the command "UnSelect", through
// which a view ends the selection the way the selection manager expects (the model announces it).
#include "ViewModel/Abstract/AViewModelBase.h"

namespace Model::Abstract {
class ISelectable;
}

namespace ViewModel::Mechanics {

class SelectableVM : public Abstract::AViewModelBase {
public:
    static constexpr const char* kUnSelectCommand = "UnSelect";

    void Initialize() override;
    void Cleanup() override;

    static void Reflect(Engine::TypeBuilder<SelectableVM>& t);

private:
    void UnSelect();

    Engine::Transform* _modelRoot = nullptr;
    Engine::Ref<Model::Abstract::ISelectable> _selectable;
    std::shared_ptr<IObservableProperty<bool>> _isSelected;
    std::shared_ptr<IObservableProperty<bool>> _isRightSelection;
};

} // namespace ViewModel::Mechanics
