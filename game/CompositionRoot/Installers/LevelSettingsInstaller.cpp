/*
 * Puts the level's two settings assets into the container. The pointers start as null and are
 * reached through the names Reflect registers, so they must be filled before InstallBindings runs.
 */
#include "CompositionRoot/Installers/LevelSettingsInstaller.h"

#include "CompositionRoot/Installers/AssetBinding.h"
#include "CompositionRoot/Settings/BoosterSettings.h"
#include "CompositionRoot/Settings/LevelSettings.h"

#include <engine/content/ComponentRegistry.h>

namespace CompositionRoot::Installers {

void LevelSettingsInstaller::Reflect(Engine::TypeBuilder<LevelSettingsInstaller>& t) {
    t.Field("_levelSettings", &LevelSettingsInstaller::_levelSettings)
        .Field("_boosterSettings", &LevelSettingsInstaller::_boosterSettings);
}

void LevelSettingsInstaller::InstallBindings(Engine::DiContainer& container) {
    // The field name matches the one in Reflect.
    BindAsset(container, _levelSettings, "LevelSettingsInstaller", "_levelSettings");
    BindAsset(container, _boosterSettings, "LevelSettingsInstaller", "_boosterSettings");
}

} // namespace CompositionRoot::Installers
