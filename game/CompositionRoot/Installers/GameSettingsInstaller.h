#pragma once
// Binds the game-wide settings assets: the level list and the dirt settings.
#include "CompositionRoot/Settings/DirtSettings.h"
#include "CompositionRoot/Settings/GameSettings.h"

#include <engine/content/ComponentRegistry.h>
#include <engine/flow/MonoInstaller.h>

namespace CompositionRoot::Installers {

class GameSettingsInstaller : public Engine::MonoInstaller {
public:
    void InstallBindings(Engine::DiContainer& container) override;

    static void Reflect(Engine::TypeBuilder<GameSettingsInstaller>& t) {
        t.Field("_dirtSettings", &GameSettingsInstaller::_dirtSettings)
            .Field("_gameSettings", &GameSettingsInstaller::_gameSettings);
    }

private:
    const CompositionRoot::Settings::DirtSettings* _dirtSettings = nullptr;
    const CompositionRoot::Settings::GameSettings* _gameSettings = nullptr;
};

} // namespace CompositionRoot::Installers
