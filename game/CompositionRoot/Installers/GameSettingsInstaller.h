#pragma once
// Binds the game-wide settings assets: the level list and the dirt settings.
#include <engine/flow/MonoInstaller.h>

namespace Engine {
template <class T> class TypeBuilder;
}
namespace CompositionRoot::Settings {
class DirtSettings;
struct GameSettings;
} // namespace CompositionRoot::Settings

namespace CompositionRoot::Installers {

class GameSettingsInstaller : public Engine::MonoInstaller {
public:
    void InstallBindings(Engine::DiContainer& container) override;

    static void Reflect(Engine::TypeBuilder<GameSettingsInstaller>& t);

private:
    const CompositionRoot::Settings::DirtSettings* _dirtSettings = nullptr;
    const CompositionRoot::Settings::GameSettings* _gameSettings = nullptr;
};

} // namespace CompositionRoot::Installers
