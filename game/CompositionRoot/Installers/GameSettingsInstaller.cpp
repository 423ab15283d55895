#include "CompositionRoot/Installers/GameSettingsInstaller.h"

#include <engine/DiContainer.h>

namespace CompositionRoot::Installers {

void GameSettingsInstaller::InstallBindings(Engine::DiContainer& container) {
    if (!_gameSettings)
        throw Engine::DiException(
            "GameSettingsInstaller: _gameSettings is not set (expected {\"asset\": ...})");
    if (!_dirtSettings)
        throw Engine::DiException(
            "GameSettingsInstaller: _dirtSettings is not set (expected {\"asset\": ...})");
    // Settings assets are read-only; consumers hold them as const.
    container.Bind<CompositionRoot::Settings::DirtSettings>()
        .FromInstance(const_cast<CompositionRoot::Settings::DirtSettings*>(_dirtSettings))
        .AsSingle();
    container.Bind<CompositionRoot::Settings::GameSettings>()
        .FromInstance(const_cast<CompositionRoot::Settings::GameSettings*>(_gameSettings))
        .AsSingle();
}

} // namespace CompositionRoot::Installers
