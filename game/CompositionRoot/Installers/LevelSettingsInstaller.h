/*
 * Holds pointers to two settings assets, which Reflect exposes by name and InstallBindings binds.
 */
#pragma once
// Binds the level's settings and its booster settings.
#include <engine/flow/MonoInstaller.h>

namespace Engine {
template <class T> class TypeBuilder;
}
namespace CompositionRoot::Settings {
class BoosterSettings;
class LevelSettings;
} // namespace CompositionRoot::Settings

namespace CompositionRoot::Installers {

class LevelSettingsInstaller : public Engine::MonoInstaller {
public:
    void InstallBindings(Engine::DiContainer& container) override;

    static void Reflect(Engine::TypeBuilder<LevelSettingsInstaller>& t);

private:
    // Not owned: GameSettings points at the same level assets, hence const. Null until filled
    // through the reflected field.
    const Settings::LevelSettings* _levelSettings = nullptr;
    const Settings::BoosterSettings* _boosterSettings = nullptr;
};

} // namespace CompositionRoot::Installers
