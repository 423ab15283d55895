/*
 * Starts the game from its bootstrap on a private data folder and runs frames until the runner
 * reports gameplay, then looks up the level's services and objects. The journal is attached
 * between those two steps. Whenever a level is replaced, LookUp has to run again, because the
 * pointers it fills belong to the level that was active at the time.
 */
#include "Fixtures/LedgerLevel.h"

#include <engine/content/Json.h>

#include <algorithm>

namespace LedgerTest {

EventJournal::EventJournal(Engine::MessageBroker& broker) {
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

// Without a payload the line is the bare name; with one, the member's value follows, so an
// AddCurrencyEvent with Amount 10 gives "AddCurrency 10".
template <class T>
void EventJournal::Note(Engine::MessageBroker& broker, std::string name, int32_t T::*payload) {
    _subscriptions.Add(broker.Receive<T>().Subscribe([this, name, payload](const T& e) {
        _lines.push_back(payload ? name + " " + std::to_string(e.*payload) : name);
    }));
}

bool LedgerLevel::Start() {
    if (!level.LoadBootstrap()) return false;
    // The broker comes from the project's container, which is available before the level is, so
    // events published while the level starts are recorded too.
    journal = std::make_unique<EventJournal>(
        TestSupport::LevelHarness::Project().Resolve<Engine::MessageBroker>("General"));
    const bool playing = UpdateUntil([] { return Playing(); }, TestSupport::LevelHarness::kStartFrames);
    Tick(1);
    return playing && LookUp();
}

bool LedgerLevel::Playing() {
    auto* runner = TestSupport::LevelHarness::Runner();
    return runner && runner->CurrentState() == Model::GameFlow::GameRunner::State::Gameplay;
}

bool LedgerLevel::LookUp() {
    Engine::DiContainer& container = TestSupport::LevelHarness::Level();
    broker = &container.Resolve<Engine::MessageBroker>("General");
    levelSave = &container.Resolve<Model::Data::LevelSaveData>();
    gameSave = &container.Resolve<Model::Data::GameSaveData>();
    // The level context hands out the scene's own ledger.
    ledger = &container.Resolve<Model::DataManaging::DataManager>();
    gate = Engine::Runtime::FindObjectOfType<Model::GameFlow::NextLevelArea>();
    return ledger && gate;
}

bool LedgerLevel::PlayNextLevel() {
    // Gives up after 5 frames; the result is then false and LookUp is skipped, leaving the
    // pointers as they were.
    const bool loaded = UpdateUntil([] { return Playing(); }, 5);
    Tick(1);
    return loaded && LookUp();
}

bool LedgerLevel::Restart() {
    Engine::Runtime::Reset();
    return Start();
}

bool LedgerLevel::StartFresh() {
    // The reset comes before the files are removed, since a level that saves itself on quitting
    // would otherwise write its save back into the emptied folder.
    Engine::Runtime::Reset();
    // DataFiles returns a finished list of names, so removing files does not disturb a directory
    // walk in progress.
    for (const std::string& file : DataFiles())
        level.Data().Remove(file);
    return Start();
}

std::vector<std::string> LedgerLevel::DataFiles() {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(level.Data().Path()))
        names.push_back(e.path().filename());
    // Directory iteration has no specified order; sorting lets tests compare the list directly.
    std::sort(names.begin(), names.end());
    return names;
}

Engine::Json LedgerLevel::ReadJson(const std::string& file) {
    return Engine::Json::parse(level.Data().Read(file));
}

void LedgerLevel::WriteJson(const std::string& file, const Engine::Json& json) {
    level.Data().Write(file, json.dump(2));
}

} // namespace LedgerTest
