/*
 * Declares an installer that holds one settings asset and binds it read-only.
 */
#pragma once
#include <engine/flow/MonoInstaller.h>

namespace Engine {
template <class T> class TypeBuilder;
}
namespace CompositionRoot::Settings {
class ActorsSettings;
}

namespace CompositionRoot::Installers {

// Binds the customer templates and traits.
class ActorsSettingsInstaller : public Engine::MonoInstaller {
public:
    void InstallBindings(Engine::DiContainer& container) override;

    static void Reflect(Engine::TypeBuilder<ActorsSettingsInstaller>& t);

private:
    // Not owned here. It is null until scene data sets it, and installing while it is null throws.
    const Settings::ActorsSettings* _actorsSettings = nullptr;
};

} // namespace CompositionRoot::Installers
