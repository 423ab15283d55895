#pragma once
// Connects a level to its save file. While the level is built it loads the level save (or makes
// one from the level's design), hands the saved records to the slots, the gate and the staff
// before they wake, binds the save for the level and records the level in the game save. It
// writes both saves on pause, on teardown, after each purchase and, while the balance changes,
// every 30 s; a save unchanged since it was written, whose file still holds it, is not rewritten.
// A level without exactly one active gate, cleaner, joker and paper carrier is not set up.
#include "Model/Data/GameSaveData.h"
#include "Model/Data/LevelSaveData.h"
#include "Model/DataManaging/SaveLoader.h"
#include "Model/DataManaging/SaveSchedule.h"
#include "Model/DataManaging/WrittenSave.h"

#include <engine/flow/Disposable.h>
#include <engine/flow/MessageBroker.h>
#include <engine/flow/MonoInstaller.h>

#include <memory>
#include <string>

namespace Model::Actors {
class Cleaner;
class Joker;
class Paper;
} // namespace Model::Actors
namespace Model::GameFlow {
class NextLevelArea;
}

namespace CompositionRoot::Installers {

class LevelSaveDataInstaller : public Engine::MonoInstaller {
public:
    void Inject(Engine::DiContainer& container) override;
    void InstallBindings(Engine::DiContainer& container) override;

    // The saved records handed to the level's objects, or a save made from their own records.
    void LoadMapSave(const Model::DataManaging::SaveLoader& saveLoader);
    // Gives the level's slots, gate and staff the loaded records.
    void SetUpMapData();
    // Writes the game save, then the level save.
    void Save();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    // The objects whose records the level save holds besides the slots'.
    struct Holders {
        Model::GameFlow::NextLevelArea* gate = nullptr;
        Model::Actors::Cleaner* cleaner = nullptr;
        Model::Actors::Joker* joker = nullptr;
        Model::Actors::Paper* paper = nullptr;
    };
    // Throws a content error naming the level when one of them is missing or doubled.
    Holders TheGateAndStaff() const;
    void CreateMapSave();
    std::string SaveName() const { return _levelName + "_save"; }

    std::string _levelName;
    Model::Data::LevelSaveData _levelSaveData;
    Model::Data::GameSaveData* _gameSaveData = nullptr;
    Holders _holders;
    Engine::MessageBroker* _messageBroker = nullptr;
    std::shared_ptr<Engine::CompositeDisposable> _disposables;
    Model::DataManaging::SaveSchedule _saveSchedule;
    // Each save's text, and whether this level wrote its file: an unchanged one is not rewritten.
    Model::DataManaging::WrittenSave _gameSave;
    Model::DataManaging::WrittenSave _levelSave;
    // Only a level that was set up has saves to write.
    bool _installed = false;
};

} // namespace CompositionRoot::Installers
