#pragma once
// The keeper of a level's balance and the clerk of its purchases: turns payments and spending
// into changes of the balance, which writes through to the level save, records unlocks and
// purchases in the save's records, and says when every slot of the level has been bought.
#include "Model/Data/LevelSaveData.h"
#include "Model/Observable/ObservableProperty.h"

#include <engine/content/PersistentCalls.h>
#include <engine/core/Component.h>
#include <engine/flow/Disposable.h>
#include <engine/flow/MessageBroker.h>

#include <cstdint>
#include <memory>
#include <set>

namespace Engine {
template <class T> class TypeBuilder;
}

namespace Model::DataManaging {

class DataManager : public Engine::Component {
public:
    void Inject(Engine::DiContainer& container) override;

    // The balance; every write lands in the level save's currencyAmount.
    Observable::Abstract::IObservableProperty<int32_t>& CurrencyAmount() { return *_currencyAmount; }
    void AddCurrency(int32_t amount);
    // No lower bound: the purchases spend only what the balance covers.
    void SpendCurrency(int32_t price);
    void OnCurrencyAmountChanged(int32_t newAmount);
    // Publishes EveryObjectPurchasedEvent when every slot record bound to a slot of the level is bought.
    void OnObjectPurchased();

    static void Reflect(Engine::TypeBuilder<DataManager>& t);

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void Subscribe();
    bool EverySlotPurchased() const;
    // The record with this id, or none (warned once per id): ids come from save files.
    Data::CustomerSlotData* SlotRecord(int32_t id);
    void SetBalance(int64_t amount);

    Engine::MessageBroker* _messageBroker = nullptr;
    std::shared_ptr<Engine::CompositeDisposable> _disposables;
    Data::LevelSaveData* _levelSaveData = nullptr;
    std::shared_ptr<Observable::ObservableProperty<int32_t>> _currencyAmount =
        std::make_shared<Observable::ObservableProperty<int32_t>>();
    Engine::PersistentCalls _onInitialize;
    std::set<int32_t> _unknownIdsWarned;
};

} // namespace Model::DataManaging
