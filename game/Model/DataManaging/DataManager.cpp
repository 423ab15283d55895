/*
 * Keeps the level save in step with play. Broker events set flags in the save's records, and
 * currency events go through SetBalance to an observable balance that writes itself into the save
 * and is announced to the broker. After a slot purchase, and once at Start if the gate is still
 * shut, it publishes EveryObjectPurchasedEvent when the scene's slots are all bought. Inject must
 * run before Awake and OnEnable, which use the save and the broker unchecked.
 */
#include "Model/DataManaging/DataManager.h"

#include "Events/Economics.h"
#include "Events/LevelUnlocking.h"
#include "Events/Rules.h"
#include "Events/Slots.h"
#include "Model/Slots/CustomerSlot.h"

#include <engine/content/ComponentRegistry.h>
#include <engine/content/SceneManager.h>
#include <engine/core/Log.h>
#include <engine/core/Runtime.h>
#include <engine/flow/DiContainer.h>

#include <algorithm>
#include <limits>
#include <string>

namespace Model::DataManaging {

void DataManager::Reflect(Engine::TypeBuilder<DataManager>& t) {
    t.Field("_onInitialize", &DataManager::_onInitialize);
}

void DataManager::Inject(Engine::DiContainer& container) {
    _messageBroker = &container.Resolve<Engine::MessageBroker>("General");
    _levelSaveData = &container.Resolve<Data::LevelSaveData>();
}

void DataManager::Awake() {
    Data::LevelSaveData* save = _levelSaveData;
    // The last argument copies a new value into the save, so the balance needs no separate step at
    // save time. The save is captured by plain pointer and must outlive the property.
    _currencyAmount = std::make_shared<Observable::ObservableProperty<int32_t>>(
        save->currencyAmount, nullptr, [save](const int32_t& v) { save->currencyAmount = v; });
    // Hooked before _onInitialize runs, so a balance change made by one of its calls is announced
    // too.
    _currencyAmount->OnValueChanged().Add(this, &DataManager::OnCurrencyAmountChanged);
    _onInitialize.Invoke();
}

void DataManager::OnEnable() {
    _disposables = std::make_shared<Engine::CompositeDisposable>();
    Subscribe();
}

void DataManager::OnDisable() {
    if (_disposables) _disposables->Dispose();
}

void DataManager::Subscribe() {
    namespace Economics = Events::Economics;
    namespace LevelUnlocking = Events::LevelUnlocking;
    auto& broker = *_messageBroker;
    _disposables->Add(broker.Receive<Events::Slots::SlotUnlockableEvent>().Subscribe([this](const auto& e) {
        if (auto* record = SlotRecord(e.Id)) record->isUnlocked = true;
    }));
    _disposables->Add(broker.Receive<Events::Slots::SlotPurchasedEvent>().Subscribe([this](const auto& e) {
        // The flag is set before the check that reads it; the other way round, the last purchase
        // would still look open and the gate would miss its event.
        if (auto* record = SlotRecord(e.Id)) record->isPurchased = true;
        OnObjectPurchased();
    }));
    _disposables->Add(broker.Receive<Economics::SpendCurrencyEvent>().Subscribe(
        [this](const auto& e) { SpendCurrency(e.Amount); }));
    _disposables->Add(broker.Receive<Economics::AddCurrencyEvent>().Subscribe(
        [this](const auto& e) { AddCurrency(e.Amount); }));
    _disposables->Add(broker.Receive<LevelUnlocking::NextLevelUnlockableEvent>().Subscribe(
        [this](const auto&) { _levelSaveData->nextLevelAreaData->isUnlocked = true; }));
    _disposables->Add(broker.Receive<LevelUnlocking::NextLevelPurchasedEvent>().Subscribe(
        [this](const auto&) { _levelSaveData->nextLevelAreaData->isPurchased = true; }));
    _disposables->Add(broker.Receive<Events::Rules::WCForHandicappedUnlockEvent>().Subscribe(
        [this](const auto&) { _levelSaveData->handicappedUnlocked = true; }));
}

void DataManager::AddCurrency(int32_t amount) {
    // Widened before adding: 2147483640 + 10 fits in 64 bits as 2147483650, and SetBalance then
    // stops it at 2147483647.
    SetBalance(int64_t{_currencyAmount->Value()} + amount);
}

void DataManager::SpendCurrency(int32_t price) {
    SetBalance(int64_t{_currencyAmount->Value()} - price);
}

void DataManager::SetBalance(int64_t amount) {
    // A balance near the ends of the range (an edited save) stops there instead of overflowing.
    constexpr int64_t lowest = std::numeric_limits<int32_t>::min();
    constexpr int64_t highest = std::numeric_limits<int32_t>::max();
    _currencyAmount->Value(static_cast<int32_t>(std::clamp(amount, lowest, highest)));
}

void DataManager::OnCurrencyAmountChanged(int32_t newAmount) {
    _messageBroker->Publish(Events::Economics::CurrencyAmountChangedEvent{newAmount});
}

void DataManager::Start() {
    // A save that kept the gate shut with every slot bought (its level lost the last slot it had
    // for sale, say) would leave the player no way out of the level.
    if (_levelSaveData->nextLevelAreaData->isUnlocked || !EverySlotPurchased()) return;
    Engine::Log::Warning("[DataManager] Every slot of " + Engine::SceneManager::GetActiveScene().Name() +
                         " is bought but its gate was shut; it opens now");
    _messageBroker->Publish(Events::Economics::EveryObjectPurchasedEvent{});
}

void DataManager::OnObjectPurchased() {
    if (EverySlotPurchased()) _messageBroker->Publish(Events::Economics::EveryObjectPurchasedEvent{});
}

bool DataManager::EverySlotPurchased() const {
    // Surplus records of a save that once had more slots are kept in the file but can never be
    // bought again; counting them would keep the gate shut for good.
    std::set<const Data::CustomerSlotData*> bound;
    // Records are matched by address, since a slot shares the save's own object. The slots must
    // hold their records by now: the record of an unbound slot would be passed over as surplus.
    for (auto* slot : Engine::Runtime::FindObjectsOfType<Slots::CustomerSlot>())
        bound.insert(slot->SlotData().get());
    // With five records and three slots in the scene, the two surplus records are skipped and
    // buying the three is enough.
    for (const auto& record : _levelSaveData->slotsData)
        if (record && bound.count(record.get()) && !record->isPurchased) return false;
    // Reached with an empty slot list as well, so a level without slots counts as bought out.
    return true;
}

// Searches by id rather than by position, so the list's order matters only for duplicates, where
// the first match wins.
Data::CustomerSlotData* DataManager::SlotRecord(int32_t id) {
    for (const auto& record : _levelSaveData->slotsData)
        if (record && record->id == id) return record.get();
    // The insert reports true only for an id not yet in the set, so a repeated one is warned about
    // once.
    if (_unknownIdsWarned.insert(id).second)
        Engine::Log::Warning("[DataManager] No slot record of the level save has id " + std::to_string(id) +
                             "; the slot's own record holds its state");
    return nullptr;
}

} // namespace Model::DataManaging
