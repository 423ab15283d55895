#include "CompositionRoot/ComponentTypes.h"

// ---- core contracts and presentation framework ------------------------------------------------
#include "Bootstrappers/UISpawner.h"
#include "View/Abstract/AViewBase.h"
#include "ViewModel/Abstract/AViewModelBase.h"
// ---- end core contracts and presentation framework --------------------------------------------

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

// Core contracts and presentation framework. The abstract bases are registered so that scene
// files can name them in references and designer hooks.
void RegisterCoreAndPresentationTypes(Engine::ComponentRegistry& registry) {
    registry.Register<ViewModel::Abstract::AViewModelBase>();
    registry.Register<View::Abstract::AViewBase>();
    registry.Register<Bootstrappers::UISpawner>();
}

} // namespace

void RegisterComponentTypes() {
    Engine::RegisterEngineComponents();
    auto& registry = Engine::ComponentRegistry::Instance();
    RegisterLevelFlowTypes(registry);
    RegisterCoreAndPresentationTypes(registry);
}

} // namespace CompositionRoot
