#pragma once
// Buys what a press asks for when the level's balance covers the price and the object may be
// bought now, then has the ledger take the price. A refusal changes and reports nothing.
#include "Model/Data/LevelSaveData.h"

#include <engine/core/Component.h>
#include <engine/flow/Disposable.h>
#include <engine/flow/MessageBroker.h>

#include <memory>

namespace Model::Abstract {
class IPurchasable;
}

namespace Model::Mechanics::Purchasing {

class PurchasesManager : public Engine::Component {
public:
    void Inject(Engine::DiContainer& container) override;

    void ProcessPurchaseRequest(Abstract::IPurchasable* purchasable);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::MessageBroker* _messageBroker = nullptr;
    Data::LevelSaveData* _levelSaveData = nullptr;
    std::shared_ptr<Engine::CompositeDisposable> _disposables;
};

} // namespace Model::Mechanics::Purchasing
