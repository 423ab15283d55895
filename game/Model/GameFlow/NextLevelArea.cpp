/*
 * Ties the gate's two flags to its save record and passes their changes on as events. Awake builds
 * the flags from the record; while the gate is enabled, EveryObjectPurchasedEvent leads to Unlock,
 * and Purchase ends with the event that makes GameRunner load the next level.
 */
#include "Model/GameFlow/NextLevelArea.h"

#include "Events/Economics.h"
#include "Events/LevelUnlocking.h"
#include "Events/Levels.h"

#include <engine/content/ComponentRegistry.h>
#include <engine/flow/DiContainer.h>

#include <limits>

namespace Model::GameFlow {

void NextLevelArea::Reflect(Engine::TypeBuilder<NextLevelArea>& t) {
    t.Field("NextLevelAreaData", &NextLevelArea::_nextLevelAreaData)
        .Field("Price", &NextLevelArea::_price, 0, std::numeric_limits<int32_t>::max())
        .Field("_onInitialized", &NextLevelArea::_onInitialized)
        .Method("Unlock", &NextLevelArea::Unlock)
        .Method("Purchase", &NextLevelArea::Purchase);
}

void NextLevelArea::Inject(Engine::DiContainer& container) {
    _messageBroker = &container.Resolve<Engine::MessageBroker>("General");
}

void NextLevelArea::NextLevelAreaData(std::shared_ptr<Data::NextLevelAreaData> record) {
    // Null becomes a fresh record, since Awake and CanPurchase dereference it unchecked. After
    // Awake a new record would not reach the flags, which still write to the old one.
    _nextLevelAreaData = record ? std::move(record) : std::make_shared<Data::NextLevelAreaData>();
}

void NextLevelArea::Awake() {
    // The write-backs hold the record, not the gate: a property outliving the gate stays safe.
    auto record = _nextLevelAreaData;
    _isPurchased = std::make_shared<Flag>(record->isPurchased, nullptr,
                                          [record](const bool& v) { record->isPurchased = v; });
    _isUnlocked = std::make_shared<Flag>(record->isUnlocked, nullptr,
                                         [record](const bool& v) { record->isUnlocked = v; });
    // Comes last, so that the calls bound to it find both flags holding the saved values.
    _onInitialized.Invoke();
}

void NextLevelArea::OnEnable() {
    // OnDisable disposes the old set, so each enabling starts a new one.
    _disposables = std::make_shared<Engine::CompositeDisposable>();
    _disposables->Add(_messageBroker->Receive<Events::Economics::EveryObjectPurchasedEvent>().Subscribe(
        [this](const auto&) { Unlock(); }));
}

void NextLevelArea::OnDisable() {
    if (_disposables) _disposables->Dispose();
}

bool NextLevelArea::CanPurchase() const {
    return _nextLevelAreaData->isUnlocked && !_nextLevelAreaData->isPurchased;
}

void NextLevelArea::Unlock() {
    _isUnlocked->Value(true);
    _messageBroker->Publish(Events::LevelUnlocking::NextLevelUnlockableEvent{});
}

void NextLevelArea::Purchase() {
    // The flag is set before the events go out: the record must already show the gate bought when
    // the load begins and this level is left.
    _isPurchased->Value(true);
    _messageBroker->Publish(Events::LevelUnlocking::NextLevelPurchasedEvent{});
    _messageBroker->Publish(Events::Levels::LoadNextLevelEvent{});
}

} // namespace Model::GameFlow
