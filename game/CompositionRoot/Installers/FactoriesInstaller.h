#pragma once
#include <engine/flow/MonoInstaller.h>

namespace CompositionRoot::Installers {

// Binds the objects and UI factories, each made on first request with the level's container.
class FactoriesInstaller : public Engine::MonoInstaller {
public:
    void InstallBindings(Engine::DiContainer& container) override;
};

} // namespace CompositionRoot::Installers
