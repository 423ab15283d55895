/*
 * Combines a purchasable model, the level's save data and a currency event into three observables.
 * Inject must have supplied the save data and the broker before Initialize, which takes the
 * starting balance from the save data; later balances arrive with the event. Cleanup ends the
 * subscription before tearing down the properties it writes to.
 */
#include "ViewModel/Mechanics/PurchasableVM.h"

#include "CompositionRoot/BindingIds.h"
#include "Events/Economics.h"
#include "Model/Abstract/IPurchasable.h"
#include "Model/Data/LevelSaveData.h"
#include "Model/Observable/ObservableProperty.h"

#include <engine/content/ComponentRegistry.h>
#include <engine/flow/DiContainer.h>
#include <engine/flow/Disposable.h>
#include <engine/flow/MessageBroker.h>

namespace ViewModel::Mechanics {

using Model::Observable::MakeObservable;

void PurchasableVM::Reflect(Engine::TypeBuilder<PurchasableVM>& t) {
    ReflectBase(t);
    t.Field("_modelRoot", &PurchasableVM::_modelRoot);
}

void PurchasableVM::Inject(Engine::DiContainer& container) {
    _levelSaveData = &container.Resolve<Model::Data::LevelSaveData>();
    _messageBroker = &container.Resolve<Engine::MessageBroker>(CompositionRoot::BindingIds::General);
}

void PurchasableVM::Initialize() {
    auto& purchasable = ModelOn<Model::Abstract::IPurchasable>(_modelRoot, "_modelRoot");
    // Checked before any property is made or published, so a missing injection leaves nothing half
    // set up by this method.
    if (!_levelSaveData || !_messageBroker)
        throw Engine::NullReferenceException(ShortName() +
                                             " was initialised without its level save and broker");
    _purchasable = &purchasable;
    _isPurchased = Model::Observable::Share(purchasable.IsPurchased());
    _price = MakeObservable<std::string>(std::to_string(purchasable.Price()));
    // A balance equal to the price is enough: with a price of 50, a balance of 50 gives true and
    // 49 gives false.
    _canPurchase = MakeObservable<bool>(_levelSaveData->currencyAmount >= purchasable.Price());
    PublishObservable("Can Purchase", _canPurchase);
    PublishObservable("Is Purchased", _isPurchased);
    PublishObservable("Price", _price);
    _disposables = std::make_shared<Engine::CompositeDisposable>();
    // The handler captures a bare this, so the subscription must be disposed before this object
    // goes away.
    _disposables->Add(_messageBroker->Receive<Events::Economics::CurrencyAmountChangedEvent>().Subscribe(
        [this](const auto& e) { OnCurrencyChanged(e.Amount); }));
    AViewModelBase::Initialize();
}

// A failed Initialize may have made no subscription group: only what exists is disposed.
void PurchasableVM::Cleanup() {
    AViewModelBase::Cleanup();
    if (_disposables) _disposables->Dispose();
    _disposables = nullptr;
    TearDownObservable(_canPurchase);
    TearDownObservable(_isPurchased);
    TearDownObservable(_price);
}

void PurchasableVM::OnCurrencyChanged(int32_t newAmount) {
    auto* purchasable = _purchasable.Get();
    // The price is read from the model again on each event; nothing is written once the model or
    // the property is gone.
    if (_canPurchase && purchasable) _canPurchase->Value(newAmount >= purchasable->Price());
}

} // namespace ViewModel::Mechanics
