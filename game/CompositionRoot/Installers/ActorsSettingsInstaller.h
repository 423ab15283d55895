#pragma once
#include "CompositionRoot/Settings/ActorsSettings.h"

#include <engine/content/ComponentRegistry.h>
#include <engine/flow/MonoInstaller.h>

namespace CompositionRoot::Installers {

// Binds the customer templates and traits.
class ActorsSettingsInstaller : public Engine::MonoInstaller {
public:
    void InstallBindings(Engine::DiContainer& container) override;

    static void Reflect(Engine::TypeBuilder<ActorsSettingsInstaller>& t) {
        t.Field("_actorsSettings", &ActorsSettingsInstaller::_actorsSettings);
    }

private:
    const Settings::ActorsSettings* _actorsSettings = nullptr;
};

} // namespace CompositionRoot::Installers
