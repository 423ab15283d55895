/*
 * Turns dirt requests from the message broker into MakeDirty() calls. ProcessDirtRequest() sorts a
 * request by the kind of place, and CallDirty() then checks it against the cleaner record. Two
 * flags last from one request to the next: booster events switch one, and the other remembers the
 * dirt made before the cleaner was purchased.
 */
#include "Model/Mechanics/Dirtyness/DirtynessManager.h"

#include "Events/Boosters.h"
#include "Events/Dirtyness.h"
#include "Model/Abstract/IDirty.h"
#include "Model/Data/LevelSaveData.h"
#include "Model/Slots/QueueSlot.h"
#include "Model/Toilets/Toilet.h"

#include <engine/core/Random.h>
#include <engine/flow/DiContainer.h>
#include <engine/flow/MessageBroker.h>

namespace Model::Mechanics::Dirtyness {

void DirtynessManager::Inject(Engine::DiContainer& container) {
    _messageBroker = &container.Resolve<Engine::MessageBroker>("General");
    _levelSaveData = &container.Resolve<Data::LevelSaveData>();
}

void DirtynessManager::OnEnable() {
    _disposables = std::make_shared<Engine::CompositeDisposable>();
    _disposables->Add(_messageBroker->Receive<Events::Dirtyness::DirtRequestEvent>().Subscribe(
        [this](const auto& e) { ProcessDirtRequest(e.Dirtyble); }));
    // A tap that prolongs a running boost publishes neither event, so dirt stays off until the
    // boost really ends.
    _disposables->Add(_messageBroker->Receive<Events::Boosters::BoosterActivatedEvent>().Subscribe(
        [this](const auto&) { _dirtEnabled = false; }));
    _disposables->Add(_messageBroker->Receive<Events::Boosters::BoosterDeactivatedEvent>().Subscribe(
        [this](const auto&) { _dirtEnabled = true; }));
}

void DirtynessManager::OnDisable() {
    if (_disposables) _disposables->Dispose();
}

// A dropped request is not kept for later.
void DirtynessManager::ProcessDirtRequest(Abstract::IDirty* dirtyble) {
    if (!_dirtEnabled || !dirtyble) return;
    // A queue slot needs no draw; a place that is neither a slot nor a toilet is ignored.
    if (dynamic_cast<Slots::QueueSlot*>(dirtyble)) {
        CallDirty(*dirtyble);
    } else if (dynamic_cast<Toilets::Toilet*>(dirtyble)) {
        // Drawn for every toilet request that gets this far, whatever the cleaner's state.
        CallDirty(*dirtyble, Engine::Random::Value() < kToiletDirtChance);
    }
}

// A draw of 0.03 arrives here as true and goes on to the cleaner check; one of 0.5 ends here.
void DirtynessManager::CallDirty(Abstract::IDirty& dirtyble, bool onCondition) {
    if (onCondition) CallDirty(dirtyble);
}

void DirtynessManager::CallDirty(Abstract::IDirty& dirtyble) {
    const Data::CleanerData* cleaner = _levelSaveData->cleanerData.get();
    if (!cleaner || !cleaner->isUnlocked) return;
    // With the cleaner unlocked but not purchased, the first request to get here makes dirt and
    // later ones do nothing. After the purchase the flag no longer matters.
    if (cleaner->isPurchased) {
        dirtyble.MakeDirty();
    } else if (!_onlyOneDirty) {
        dirtyble.MakeDirty();
        _onlyOneDirty = true;
    }
}

} // namespace Model::Mechanics::Dirtyness
