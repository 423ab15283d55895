#pragma once
// Reads the game save when the game-wide context is built and binds it for the whole run.
#include "Model/Data/GameSaveData.h"

#include <engine/flow/MonoInstaller.h>

namespace Model::DataManaging {
class SaveLoader;
}

namespace CompositionRoot::Installers {

class GameSaveDataInstaller : public Engine::MonoInstaller {
public:
    void InstallBindings(Engine::DiContainer& container) override;
    // The saved record, or a fresh one when there is no usable save.
    void LoadGameSave(const Model::DataManaging::SaveLoader& saveLoader);

private:
    Model::Data::GameSaveData _gameSaveData;
};

} // namespace CompositionRoot::Installers
