/*
 * Takes the settings asset from scene data through Reflect and binds it in InstallBindings.
 */
#include "CompositionRoot/Installers/ActorsSettingsInstaller.h"

#include "CompositionRoot/Installers/AssetBinding.h"
#include "CompositionRoot/Settings/ActorsSettings.h"

#include <engine/content/ComponentRegistry.h>

namespace CompositionRoot::Installers {

void ActorsSettingsInstaller::Reflect(Engine::TypeBuilder<ActorsSettingsInstaller>& t) {
    t.Field("_actorsSettings", &ActorsSettingsInstaller::_actorsSettings);
}

void ActorsSettingsInstaller::InstallBindings(Engine::DiContainer& container) {
    // The two names serve the error text: without an asset, BindAsset throws a message starting
    // "ActorsSettingsInstaller: _actorsSettings is not set".
    BindAsset(container, _actorsSettings, "ActorsSettingsInstaller", "_actorsSettings");
}

} // namespace CompositionRoot::Installers
