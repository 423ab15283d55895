#pragma once
// Whether an object's price indicator shows: while the object is unlocked and not yet bought.
#include "ViewModel/Abstract/AViewModelBase.h"

namespace Model::Abstract {
class IPurchasable;
class IUnlockable;
} // namespace Model::Abstract

namespace ViewModel::UI {

class PriceIndicatorVM : public Abstract::AViewModelBase {
public:
    void Initialize() override;
    void Cleanup() override;

    static void Reflect(Engine::TypeBuilder<PriceIndicatorVM>& t);

private:
    void OnPurchasedChanged(const bool& purchased);
    void OnUnlockedChanged(const bool& unlocked);

    Engine::Transform* _modelRoot = nullptr;
    Engine::Ref<Model::Abstract::IPurchasable> _purchasable;
    Engine::Ref<Model::Abstract::IUnlockable> _unlockable;
    std::shared_ptr<IObservableProperty<bool>> _isPurchased;
    std::shared_ptr<IObservableProperty<bool>> _isUnlocked;
    std::shared_ptr<IObservableProperty<bool>> _indicatorEnabled;
};

} // namespace ViewModel::UI
