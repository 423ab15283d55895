#include "CompositionRoot/Installers/LevelSaveDataInstaller.h"

#include "Events/Economics.h"
#include "Model/Actors/Cleaner.h"
#include "Model/Actors/Joker.h"
#include "Model/Actors/Paper.h"
#include "Model/Data/LevelSaveText.h"
#include "Model/GameFlow/NextLevelArea.h"
#include "Model/Slots/CustomerSlot.h"

#include <engine/content/JsonValue.h>
#include <engine/content/SceneManager.h>
#include <engine/core/Exceptions.h>
#include <engine/core/Log.h>
#include <engine/core/Runtime.h>
#include <engine/flow/DiContainer.h>
#include <engine/flow/Time.h>

#include <algorithm>
#include <map>
#include <vector>

namespace CompositionRoot::Installers {

namespace {
using Model::Actors::Cleaner;
using Model::Actors::Joker;
using Model::Actors::Paper;
using Model::GameFlow::NextLevelArea;
using Model::Slots::CustomerSlot;

// Every slot of the level, the exit and run-away slots included, in ascending id of the record
// it was designed with; equal ids keep the order in which the objects were found.
std::vector<CustomerSlot*> SlotsInIdOrder() {
    std::vector<CustomerSlot*> slots = Engine::Runtime::FindObjectsOfType<CustomerSlot>();
    std::stable_sort(slots.begin(), slots.end(), [](const CustomerSlot* a, const CustomerSlot* b) {
        return a->SlotData()->id < b->SlotData()->id;
    });
    return slots;
}

// Two slots designed with one id would be matched to one record of the save.
void CheckSlotIds(const std::string& level) {
    std::map<int32_t, std::string> seen;
    for (const CustomerSlot* slot : Engine::Runtime::FindObjectsOfType<CustomerSlot>()) {
        const int32_t id = slot->SlotData()->id;
        auto [first, fresh] = seen.emplace(id, slot->gameObject().Name());
        if (!fresh)
            throw Engine::ContentException(
                "[LevelSaveDataInstaller] Level '" + level + "' cannot be set up: slots " +
                Engine::Quoted(first->second) + " and " + Engine::Quoted(slot->gameObject().Name()) +
                " both have id " + std::to_string(id) + "; every slot of a level has an id of its own");
    }
}

// The one active object of a kind that every level holds, or none (the fault noted).
template <class T> T* TheOne(const char* kind, std::vector<std::string>& faults) {
    std::vector<T*> found = Engine::Runtime::FindObjectsOfType<T>();
    if (found.size() == 1) return found.front();
    faults.push_back(std::to_string(found.size()) + " active " + kind);
    return nullptr;
}

std::string Joined(const std::vector<std::string>& parts) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i)
        out += (i == 0 ? "" : ", ") + parts[i];
    return out;
}
} // namespace

LevelSaveDataInstaller::Holders LevelSaveDataInstaller::TheGateAndStaff() const {
    std::vector<std::string> faults;
    Holders holders{TheOne<NextLevelArea>("NextLevelArea", faults), TheOne<Cleaner>("Cleaner", faults),
                    TheOne<Joker>("Joker", faults), TheOne<Paper>("Paper", faults)};
    if (!faults.empty())
        throw Engine::ContentException("[LevelSaveDataInstaller] Level '" + _levelName +
                                       "' cannot be set up: it holds " + Joined(faults) +
                                       "; every level holds exactly one active NextLevelArea, "
                                       "Cleaner, Joker and Paper");
    return holders;
}

void LevelSaveDataInstaller::Inject(Engine::DiContainer& container) {
    _gameSaveData = &container.Resolve<Model::Data::GameSaveData>();
    _messageBroker = &container.Resolve<Engine::MessageBroker>("General");
}

void LevelSaveDataInstaller::InstallBindings(Engine::DiContainer& container) {
    _levelName = Engine::SceneManager::GetActiveScene().Name();
    // Checked before anything is read, so that a level that cannot be set up leaves its save alone.
    _holders = TheGateAndStaff();
    CheckSlotIds(_levelName);
    Model::DataManaging::SaveLoader saveLoader;
    LoadMapSave(saveLoader);
    container.Bind<Model::Data::LevelSaveData>().FromInstance(&_levelSaveData).AsSingle();
    _gameSaveData->currentLevelName = _levelName;
    _saveSchedule.Written(_levelSaveData.currencyAmount);
    _installed = true;
}

void LevelSaveDataInstaller::LoadMapSave(const Model::DataManaging::SaveLoader& saveLoader) {
    // A save that cannot be read is moved aside by the loader; the level then starts as designed.
    auto loaded = saveLoader.LoadRecord<Model::Data::LevelSaveData>("/" + SaveName());
    if (!loaded) {
        CreateMapSave();
        return;
    }
    Engine::Log::Info("Load " + SaveName());
    _levelSaveData = std::move(*loaded);
    SetUpMapData();
}

void LevelSaveDataInstaller::CreateMapSave() {
    Engine::Log::Info("Create new " + SaveName());
    _levelSaveData = Model::Data::LevelSaveData{};
    // The objects' own records, not copies: from now on their changes are the save's.
    for (CustomerSlot* slot : SlotsInIdOrder())
        _levelSaveData.slotsData.push_back(slot->SlotData());
    _levelSaveData.nextLevelAreaData = _holders.gate->NextLevelAreaData();
    _levelSaveData.cleanerData = _holders.cleaner->CleanerData();
    _levelSaveData.jokerData = _holders.joker->JokerData();
    _levelSaveData.paperData = _holders.paper->PaperData();
}

void LevelSaveDataInstaller::SetUpMapData() {
    auto& saved = _levelSaveData.slotsData;
    const std::vector<CustomerSlot*> slots = SlotsInIdOrder();
    const size_t savedCount = saved.size();
    for (size_t i = 0; i < slots.size(); ++i) {
        // Matched by position; a slot the save has no record for keeps its designed one.
        if (i < savedCount)
            slots[i]->SlotData(saved[i]);
        else
            saved.push_back(slots[i]->SlotData());
    }
    if (savedCount < slots.size())
        Engine::Log::Warning("[LevelSaveDataInstaller] The save of " + _levelName + " holds " +
                             std::to_string(savedCount) + " slot records for its " +
                             std::to_string(slots.size()) + " slots; the other slots start as designed");
    // A record the save lacks reads as a fresh one; the object is handed that, so that the two
    // stay one and the same.
    _holders.gate->NextLevelAreaData(_levelSaveData.nextLevelAreaData);
    _holders.cleaner->CleanerData(_levelSaveData.cleanerData);
    _holders.joker->JokerData(_levelSaveData.jokerData);
    _holders.paper->PaperData(_levelSaveData.paperData);
}

void LevelSaveDataInstaller::Save() {
    if (!_installed) return;
    Model::DataManaging::SaveLoader saveLoader;
    _gameSave.Text() = Model::DataManaging::SaveLoader::GameSaveText(*_gameSaveData);
    _gameSave.Save(saveLoader, "/gameSave");
    Model::Data::LevelSaveText(_levelSaveData, _levelSave.Text());
    _levelSave.Save(saveLoader, "/" + SaveName());
    _saveSchedule.Written(_levelSaveData.currencyAmount);
}

void LevelSaveDataInstaller::OnEnable() {
    _disposables = std::make_shared<Engine::CompositeDisposable>();
    // Every purchase spends; the write waits for the frame's end, when the price is taken.
    _disposables->Add(_messageBroker->Receive<Events::Economics::SpendCurrencyEvent>().Subscribe(
        [this](const auto&) { _saveSchedule.PurchaseMade(); }));
}

void LevelSaveDataInstaller::OnDisable() {
    if (_disposables) _disposables->Dispose();
}

void LevelSaveDataInstaller::LateUpdate() {
    if (_saveSchedule.Advance(Engine::Time::DeltaTime(), _levelSaveData.currencyAmount)) Save();
}

void LevelSaveDataInstaller::OnApplicationPause(bool paused) {
    if (paused) Save();
}

void LevelSaveDataInstaller::OnDestroy() {
    Save();
}

} // namespace CompositionRoot::Installers
