/*
 * Fills a member record from disk, then binds that member.
 */
#include "CompositionRoot/Installers/GameSaveDataInstaller.h"

#include "Model/DataManaging/SaveLoader.h"

#include <engine/flow/DiContainer.h>

namespace CompositionRoot::Installers {

void GameSaveDataInstaller::InstallBindings(Engine::DiContainer& container) {
    Model::DataManaging::SaveLoader saveLoader;
    // Loaded before the binding is made, so whoever resolves the record finds it filled.
    LoadGameSave(saveLoader);
    // Bound by address: this installer must outlive the users.
    container.Bind<Model::Data::GameSaveData>().FromInstance(&_gameSaveData).AsSingle();
}

void GameSaveDataInstaller::LoadGameSave(const Model::DataManaging::SaveLoader& saveLoader) {
    auto loaded = saveLoader.LoadRecord<Model::Data::GameSaveData>("/gameSave");
    _gameSaveData = loaded ? std::move(*loaded) : Model::Data::GameSaveData{};
}

} // namespace CompositionRoot::Installers
