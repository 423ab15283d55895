#pragma once
// Binds the level's settings and its booster settings.
#include "CompositionRoot/Settings/BoosterSettings.h"
#include "CompositionRoot/Settings/LevelSettings.h"

#include <engine/content/ComponentRegistry.h>
#include <engine/flow/MonoInstaller.h>

namespace CompositionRoot::Installers {

class LevelSettingsInstaller : public Engine::MonoInstaller {
public:
    void InstallBindings(Engine::DiContainer& container) override;

    static void Reflect(Engine::TypeBuilder<LevelSettingsInstaller>& t) {
        t.Field("_levelSettings", &LevelSettingsInstaller::_levelSettings)
            .Field("_boosterSettings", &LevelSettingsInstaller::_boosterSettings);
    }

private:
    const Settings::LevelSettings* _levelSettings = nullptr;
    const Settings::BoosterSettings* _boosterSettings = nullptr;
};

} // namespace CompositionRoot::Installers
