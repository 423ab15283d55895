#pragma once
// Two small levels for the ledger, purchase, gate and level save tests (game/tests/data/Ledger),
// started as the game starts them, with the real level save binding and a private data folder.
//
// LedgerA: queue places "Queue Place 1" (id 0, price 10) and "Queue Place 2" (id 1, price 20),
// both unlocked; buying the second unlocks the "Accessible Toilet" (id 2, price 15), whose purchase
// unlocks handicapped customers; the exit (id 3, listed first) and the run-away point (id 4) are
// bought; the gate costs 40. A fresh level holds 45: exactly the price of every slot.
// LedgerB: one queue place (id 0, price 30), the exit (1), the run-away point (2), a gate for 60.
#include "support/LevelHarness.h"
#include "support/RuntimeFixture.h"

#include "Events/Economics.h"
#include "Events/LevelUnlocking.h"
#include "Events/Levels.h"
#include "Events/Rules.h"
#include "Events/Slots.h"
#include "Model/Data/GameSaveData.h"
#include "Model/Data/LevelSaveData.h"
#include "Model/DataManaging/DataManager.h"
#include "Model/GameFlow/GameRunner.h"
#include "Model/GameFlow/NextLevelArea.h"
#include "Model/Slots/CustomerSlot.h"

#include <engine/content/Json.h>
#include <engine/core/Runtime.h>
#include <engine/flow/DiContainer.h>
#include <engine/flow/Disposable.h>
#include <engine/flow/MessageBroker.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace LedgerTest {

// The ledger's traffic on the broker, one line a publication. Subscribed before the level's own
// receivers, it hears every publication before anything that publication sets off.
class EventJournal {
public:
    explicit EventJournal(Engine::MessageBroker& broker) {
        namespace E = Events;
        Note<E::Slots::SlotUnlockableEvent>(broker, "SlotUnlockable", &E::Slots::SlotUnlockableEvent::Id);
        Note<E::Slots::SlotPurchasedEvent>(broker, "SlotPurchased", &E::Slots::SlotPurchasedEvent::Id);
        Note<E::Economics::EveryObjectPurchasedEvent>(broker, "EveryObjectPurchased");
        Note<E::LevelUnlocking::NextLevelUnlockableEvent>(broker, "NextLevelUnlockable");
        Note<E::LevelUnlocking::NextLevelPurchasedEvent>(broker, "NextLevelPurchased");
        Note<E::Levels::LoadNextLevelEvent>(broker, "LoadNextLevel");
        Note<E::Rules::WCForHandicappedUnlockEvent>(broker, "WCForHandicappedUnlock");
        Note<E::Economics::SpendCurrencyEvent>(broker, "SpendCurrency",
                                               &E::Economics::SpendCurrencyEvent::Amount);
        Note<E::Economics::AddCurrencyEvent>(broker, "AddCurrency", &E::Economics::AddCurrencyEvent::Amount);
        Note<E::Economics::CurrencyAmountChangedEvent>(broker, "CurrencyAmountChanged",
                                                       &E::Economics::CurrencyAmountChangedEvent::Amount);
    }
    ~EventJournal() { _subscriptions.Dispose(); }
    EventJournal(const EventJournal&) = delete;
    EventJournal& operator=(const EventJournal&) = delete;

    const std::vector<std::string>& Lines() const { return _lines; }
    void Clear() { _lines.clear(); }

private:
    // "Name", or "Name <payload>" for a record with a number.
    template <class T>
    void Note(Engine::MessageBroker& broker, std::string name, int32_t T::*payload = nullptr) {
        _subscriptions.Add(broker.Receive<T>().Subscribe([this, name, payload](const T& e) {
            _lines.push_back(payload ? name + " " + std::to_string(e.*payload) : name);
        }));
    }

    Engine::CompositeDisposable _subscriptions;
    std::vector<std::string> _lines;
};

class LedgerLevel : public TestSupport::RuntimeFixture {
protected:
    // Starts the game on the level the game save names (LedgerA without one) and runs the
    // level's first frame. The journal listens from before the level is built.
    bool Start() {
        if (!level.LoadBootstrap()) return false;
        journal = std::make_unique<EventJournal>(
            TestSupport::LevelHarness::Project().Resolve<Engine::MessageBroker>("General"));
        const bool playing = UpdateUntil([] { return Playing(); }, TestSupport::LevelHarness::kStartFrames);
        Tick(1);
        return playing && LookUp();
    }
    static bool Playing() {
        auto* runner = TestSupport::LevelHarness::Runner();
        return runner && runner->CurrentState() == Model::GameFlow::GameRunner::State::Gameplay;
    }
    // The active level's services and objects, after it was (re)loaded.
    bool LookUp() {
        Engine::DiContainer& container = TestSupport::LevelHarness::Level();
        broker = &container.Resolve<Engine::MessageBroker>("General");
        levelSave = &container.Resolve<Model::Data::LevelSaveData>();
        gameSave = &container.Resolve<Model::Data::GameSaveData>();
        // The level context hands out the scene's own ledger.
        ledger = &container.Resolve<Model::DataManaging::DataManager>();
        gate = Engine::Runtime::FindObjectOfType<Model::GameFlow::NextLevelArea>();
        return ledger && gate;
    }
    // Frames until the level the gate asked for is played.
    bool PlayNextLevel() {
        const bool loaded = UpdateUntil([] { return Playing(); }, 5);
        Tick(1);
        return loaded && LookUp();
    }
    // The game quits (the level saves itself) and starts again on the same data folder.
    bool Restart() {
        Engine::Runtime::Reset();
        return Start();
    }

    // A new game on an empty data folder, for the next case of a table.
    bool StartFresh() {
        Engine::Runtime::Reset();
        for (const std::string& file : DataFiles())
            level.Data().Remove(file);
        return Start();
    }

    static Model::Slots::CustomerSlot* Slot(const std::string& name) {
        return TestSupport::LevelHarness::Named<Model::Slots::CustomerSlot>(name);
    }
    // What a press on a purchasable object publishes.
    void Press(Model::Abstract::IPurchasable* purchasable) {
        broker->Publish(Events::Economics::PurchaseRequestEvent{purchasable});
    }
    void Pay(int32_t amount) { broker->Publish(Events::Economics::AddCurrencyEvent{amount}); }
    int32_t Balance() { return ledger->CurrencyAmount().Value(); }

    // Files of the data folder, by name.
    std::vector<std::string> DataFiles() {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(level.Data().Path()))
            names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
    Engine::Json ReadJson(const std::string& file) { return Engine::Json::parse(level.Data().Read(file)); }
    void WriteJson(const std::string& file, const Engine::Json& json) {
        level.Data().Write(file, json.dump(2));
    }

    std::unique_ptr<EventJournal> journal;
    TestSupport::LevelHarness level{std::filesystem::path(CS_TEST_DATA_DIR) / "Ledger"};
    Engine::MessageBroker* broker = nullptr;
    Model::Data::LevelSaveData* levelSave = nullptr;
    Model::Data::GameSaveData* gameSave = nullptr;
    Model::DataManaging::DataManager* ledger = nullptr;
    Model::GameFlow::NextLevelArea* gate = nullptr;
};

} // namespace LedgerTest
