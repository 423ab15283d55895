#include "CompositionRoot/Installers/GameSettingsInstaller.h"

#include "CompositionRoot/Installers/AssetBinding.h"

namespace CompositionRoot::Installers {

void GameSettingsInstaller::InstallBindings(Engine::DiContainer& container) {
    BindAsset(container, _dirtSettings, "GameSettingsInstaller", "_dirtSettings");
    BindAsset(container, _gameSettings, "GameSettingsInstaller", "_gameSettings");
}

} // namespace CompositionRoot::Installers
