#pragma once
// Whether an object has been unlocked by an earlier purchase.
#include "ViewModel/Abstract/AViewModelBase.h"

namespace Model::Abstract {
class IUnlockable;
}

namespace ViewModel::Mechanics {

class UnlockableVM : public Abstract::AViewModelBase {
public:
    void Initialize() override;
    void Cleanup() override;

    static void Reflect(Engine::TypeBuilder<UnlockableVM>& t);

private:
    Engine::Transform* _modelRoot = nullptr;
    Engine::Ref<Model::Abstract::IUnlockable> _unlockable;
    std::shared_ptr<IObservableProperty<bool>> _isUnlocked;
};

} // namespace ViewModel::Mechanics
