#include "Model/Mechanics/Purchasing/PurchasesManager.h"

#include "Events/Economics.h"
#include "Model/Abstract/IPurchasable.h"

#include <engine/flow/DiContainer.h>

namespace Model::Mechanics::Purchasing {

void PurchasesManager::Inject(Engine::DiContainer& container) {
    _messageBroker = &container.Resolve<Engine::MessageBroker>("General");
    _levelSaveData = &container.Resolve<Data::LevelSaveData>();
}

void PurchasesManager::OnEnable() {
    _disposables = std::make_shared<Engine::CompositeDisposable>();
    _disposables->Add(_messageBroker->Receive<Events::Economics::PurchaseRequestEvent>().Subscribe(
        [this](const auto& e) { ProcessPurchaseRequest(e.Purchasable); }));
}

void PurchasesManager::OnDisable() {
    if (_disposables) _disposables->Dispose();
}

void PurchasesManager::ProcessPurchaseRequest(Abstract::IPurchasable* purchasable) {
    if (!purchasable) return;
    if (_levelSaveData->currencyAmount < purchasable->Price() || !purchasable->CanPurchase()) return;
    purchasable->Purchase();
    // Everything the purchase set off (the gate unlocking, the next level's load) has been
    // delivered by now; the price goes last.
    _messageBroker->Publish(Events::Economics::SpendCurrencyEvent{purchasable->Price()});
}

} // namespace Model::Mechanics::Purchasing
