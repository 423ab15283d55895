#pragma once
// What a purchasable object's price display needs: the price as text, whether it is bought, and
// whether the level's balance covers the price, re-judged on every change of the balance.
#include "ViewModel/Abstract/AViewModelBase.h"

#include <cstdint>

namespace Engine {
class CompositeDisposable;
class MessageBroker;
} // namespace Engine
namespace Model::Abstract {
class IPurchasable;
}
namespace Model::Data {
struct LevelSaveData;
}

namespace ViewModel::Mechanics {

class PurchasableVM : public Abstract::AViewModelBase {
public:
    void Inject(Engine::DiContainer& container) override;

    void Initialize() override;
    void Cleanup() override;

    static void Reflect(Engine::TypeBuilder<PurchasableVM>& t);

private:
    void OnCurrencyChanged(int32_t newAmount);

    Model::Data::LevelSaveData* _levelSaveData = nullptr;
    Engine::MessageBroker* _messageBroker = nullptr;
    std::shared_ptr<Engine::CompositeDisposable> _disposables;
    Engine::Transform* _modelRoot = nullptr;
    Engine::Ref<Model::Abstract::IPurchasable> _purchasable;
    std::shared_ptr<IObservableProperty<bool>> _canPurchase;
    std::shared_ptr<IObservableProperty<bool>> _isPurchased;
    std::shared_ptr<IObservableProperty<std::string>> _price;
};

} // namespace ViewModel::Mechanics
