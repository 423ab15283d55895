#pragma once
// The gate to the next level: locked until every slot of the level is bought, then for sale;
// buying it ends the level. Its flags live in its save record, shared with the level save.
#include "Model/Abstract/IPurchasable.h"
#include "Model/Abstract/IUnlockable.h"
#include "Model/Data/NextLevelAreaData.h"
#include "Model/Observable/ObservableProperty.h"

#include <engine/content/PersistentCalls.h>
#include <engine/core/Component.h>
#include <engine/flow/Disposable.h>
#include <engine/flow/MessageBroker.h>

#include <memory>

namespace Engine {
template <class T> class TypeBuilder;
}

namespace Model::GameFlow {

class NextLevelArea : public Engine::Component, public Abstract::IPurchasable, public Abstract::IUnlockable {
public:
    void Inject(Engine::DiContainer& container) override;

    // The record shared with the level save; hand it over before the gate wakes.
    const std::shared_ptr<Data::NextLevelAreaData>& NextLevelAreaData() const { return _nextLevelAreaData; }
    void NextLevelAreaData(std::shared_ptr<Data::NextLevelAreaData> record);

    Observable::Abstract::IObservableProperty<bool>& IsPurchased() override { return *_isPurchased; }
    int32_t Price() const override { return _price; }
    void Price(int32_t price) override { _price = price; }
    // Marks the gate bought, then asks for the next level.
    void Purchase() override;
    bool CanPurchase() const override;

    Observable::Abstract::IObservableProperty<bool>& IsUnlocked() override { return *_isUnlocked; }
    void Unlock() override;

    static void Reflect(Engine::TypeBuilder<NextLevelArea>& t);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    using Flag = Observable::ObservableProperty<bool>;

    std::shared_ptr<Data::NextLevelAreaData> _nextLevelAreaData = std::make_shared<Data::NextLevelAreaData>();
    int32_t _price = 0;
    Engine::MessageBroker* _messageBroker = nullptr;
    std::shared_ptr<Engine::CompositeDisposable> _disposables;
    Engine::PersistentCalls _onInitialized;
    std::shared_ptr<Flag> _isPurchased = std::make_shared<Flag>();
    std::shared_ptr<Flag> _isUnlocked = std::make_shared<Flag>();
};

} // namespace Model::GameFlow
