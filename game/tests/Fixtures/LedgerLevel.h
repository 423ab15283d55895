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

#include <engine/content/JsonFwd.h>
#include <engine/core/Runtime.h>
#include <engine/flow/DiContainer.h>
#include <engine/flow/Disposable.h>
#include <engine/flow/MessageBroker.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace LedgerTest {

// The ledger's traffic on the broker, one line a publication. Subscribed before the level's own
// receivers, it hears every publication before anything that publication sets off.
class EventJournal {
public:
    explicit EventJournal(Engine::MessageBroker& broker);
    ~EventJournal() { _subscriptions.Dispose(); }
    EventJournal(const EventJournal&) = delete;
    EventJournal& operator=(const EventJournal&) = delete;

    const std::vector<std::string>& Lines() const { return _lines; }
    void Clear() { _lines.clear(); }

private:
    // "Name", or "Name <payload>" for a record with a number.
    template <class T>
    void Note(Engine::MessageBroker& broker, std::string name, int32_t T::*payload = nullptr);

    Engine::CompositeDisposable _subscriptions;
    std::vector<std::string> _lines;
};

class LedgerLevel : public TestSupport::RuntimeFixture {
protected:
    // Starts the game on the level the game save names (LedgerA without one) and runs the
    // level's first frame. The journal listens from before the level is built.
    bool Start();
    static bool Playing();
    // The active level's services and objects, after it was (re)loaded.
    bool LookUp();
    // Frames until the level the gate asked for is played.
    bool PlayNextLevel();
    // The game quits (the level saves itself) and starts again on the same data folder.
    bool Restart();
    // A new game on an empty data folder, for the next case of a table.
    bool StartFresh();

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
    std::vector<std::string> DataFiles();
    // A file of the data folder (callers that look inside include Json.h).
    Engine::Json ReadJson(const std::string& file);
    void WriteJson(const std::string& file, const Engine::Json& json);

    std::unique_ptr<EventJournal> journal;
    TestSupport::LevelHarness level{std::filesystem::path(CS_TEST_DATA_DIR) / "Ledger"};
    Engine::MessageBroker* broker = nullptr;
    Model::Data::LevelSaveData* levelSave = nullptr;
    Model::Data::GameSaveData* gameSave = nullptr;
    Model::DataManaging::DataManager* ledger = nullptr;
    Model::GameFlow::NextLevelArea* gate = nullptr;
};

} // namespace LedgerTest
