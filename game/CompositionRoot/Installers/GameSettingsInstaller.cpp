/*
 * Passes two settings assets to the container. Reflect exposes the pointer fields by name so they
 * can be filled from outside, and InstallBindings then hands them to BindAsset.
 */
#include "CompositionRoot/Installers/GameSettingsInstaller.h"

#include "CompositionRoot/Installers/AssetBinding.h"
#include "CompositionRoot/Settings/DirtSettings.h"
#include "CompositionRoot/Settings/GameSettings.h"

#include <engine/content/ComponentRegistry.h>

namespace CompositionRoot::Installers {

void GameSettingsInstaller::Reflect(Engine::TypeBuilder<GameSettingsInstaller>& t) {
    t.Field("_dirtSettings", &GameSettingsInstaller::_dirtSettings)
        .Field("_gameSettings", &GameSettingsInstaller::_gameSettings);
}

void GameSettingsInstaller::InstallBindings(Engine::DiContainer& container) {
    // The strings repeat the names given in Reflect; change both together.
    BindAsset(container, _dirtSettings, "GameSettingsInstaller", "_dirtSettings");
    BindAsset(container, _gameSettings, "GameSettingsInstaller", "_gameSettings");
}

} // namespace CompositionRoot::Installers
