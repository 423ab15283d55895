#pragma once
// Whether a place is dirty, for its dirt indicators.
#include "ViewModel/Abstract/AViewModelBase.h"

namespace Model::Abstract {
class IDirty;
}

namespace ViewModel::Mechanics {

class DirtynessVM : public Abstract::AViewModelBase {
public:
    void Initialize() override;
    void Cleanup() override;

    static void Reflect(Engine::TypeBuilder<DirtynessVM>& t);

private:
    Engine::Transform* _modelRoot = nullptr;
    Engine::Ref<Model::Abstract::IDirty> _dirtyble;
    std::shared_ptr<IObservableProperty<bool>> _isDirty;
};

} // namespace ViewModel::Mechanics
