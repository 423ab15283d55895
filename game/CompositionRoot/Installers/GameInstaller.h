#pragma once
// Creates the level runner on a persistent object of its own as soon as the game-wide context
// is built (nobody asks for it).
#include <engine/flow/MonoInstaller.h>

namespace CompositionRoot::Installers {

class GameInstaller : public Engine::MonoInstaller {
public:
    void InstallBindings(Engine::DiContainer& container) override;
};

} // namespace CompositionRoot::Installers
