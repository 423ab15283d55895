#include "CompositionRoot/Installers/ActorsSettingsInstaller.h"

#include "CompositionRoot/Installers/AssetBinding.h"

namespace CompositionRoot::Installers {

void ActorsSettingsInstaller::InstallBindings(Engine::DiContainer& container) {
    BindAsset(container, _actorsSettings, "ActorsSettingsInstaller", "_actorsSettings");
}

} // namespace CompositionRoot::Installers
