#include "CompositionRoot/Installers/LevelSaveDataInstaller.h"

#include "Events/Economics.h"
#include "Model/GameFlow/NextLevelArea.h"
#include "Model/Slots/CustomerSlot.h"

#include <engine/content/SceneManager.h>
#include <engine/core/Log.h>
#include <engine/core/Runtime.h>
#include <engine/flow/DiContainer.h>
#include <engine/flow/Time.h>

#include <algorithm>
#include <vector>

namespace CompositionRoot::Installers {

namespace {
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

// The level's gate; a level is built with exactly one.
NextLevelArea* TheGate(const std::string& levelName) {
    std::vector<NextLevelArea*> gates = Engine::Runtime::FindObjectsOfType<NextLevelArea>();
    if (gates.empty()) {
        Engine::Log::Warning(
            "[LevelSaveDataInstaller] " + levelName +
            " has no NextLevelArea: it has no gate to buy, and its saved gate record is kept as it is");
        return nullptr;
    }
    if (gates.size() > 1)
        Engine::Log::Warning("[LevelSaveDataInstaller] " + levelName + " has " +
                             std::to_string(gates.size()) +
                             " NextLevelAreas; only the first one shares the level save's gate record");
    return gates.front();
}
} // namespace

void LevelSaveDataInstaller::Inject(Engine::DiContainer& container) {
    _gameSaveData = &container.Resolve<Model::Data::GameSaveData>();
    _messageBroker = &container.Resolve<Engine::MessageBroker>("General");
}

void LevelSaveDataInstaller::InstallBindings(Engine::DiContainer& container) {
    _levelName = Engine::SceneManager::GetActiveScene().Name();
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
    if (NextLevelArea* gate = TheGate(_levelName))
        _levelSaveData.nextLevelAreaData = gate->NextLevelAreaData();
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
    if (NextLevelArea* gate = TheGate(_levelName)) gate->NextLevelAreaData(_levelSaveData.nextLevelAreaData);
}

void LevelSaveDataInstaller::Save() {
    if (!_installed) return;
    Model::DataManaging::SaveLoader saveLoader;
    saveLoader.SaveToFile("/gameSave", *_gameSaveData);
    saveLoader.SaveToFile("/" + SaveName(), _levelSaveData);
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
