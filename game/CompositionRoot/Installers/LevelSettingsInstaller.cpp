#include "CompositionRoot/Installers/LevelSettingsInstaller.h"

#include "CompositionRoot/Installers/AssetBinding.h"

namespace CompositionRoot::Installers {

void LevelSettingsInstaller::InstallBindings(Engine::DiContainer& container) {
    BindAsset(container, _levelSettings, "LevelSettingsInstaller", "_levelSettings");
    BindAsset(container, _boosterSettings, "LevelSettingsInstaller", "_boosterSettings");
}

} // namespace CompositionRoot::Installers
