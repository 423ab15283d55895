#include "CompositionRoot/ComponentTypes.h"

#include <engine/ComponentRegistry.h>
#include <engine/EngineComponents.h>

// Level flow and the game-wide context.
#include "CompositionRoot/Installers/GameInstaller.h"
#include "CompositionRoot/Installers/GameSaveDataInstaller.h"
#include "CompositionRoot/Installers/GameSettingsInstaller.h"
#include "CompositionRoot/Installers/MessageBrokerInstaller.h"
#include "Model/GameFlow/GameRunner.h"

namespace CompositionRoot {

namespace {
void RegisterLevelFlowTypes(Engine::ComponentRegistry& registry) {
    registry.Register<Model::GameFlow::GameRunner>();
    registry.Register<Installers::MessageBrokerInstaller>();
    registry.Register<Installers::GameSaveDataInstaller>();
    registry.Register<Installers::GameSettingsInstaller>();
    registry.Register<Installers::GameInstaller>();
}
} // namespace

void RegisterComponentTypes() {
    Engine::RegisterEngineComponents();
    [[maybe_unused]] auto& registry = Engine::ComponentRegistry::Instance();
    RegisterLevelFlowTypes(registry);
}

} // namespace CompositionRoot
