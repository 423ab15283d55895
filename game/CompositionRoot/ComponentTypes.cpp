#include "CompositionRoot/ComponentTypes.h"

// ---- core contracts and presentation framework ------------------------------------------------
#include "Bootstrappers/UISpawner.h"
#include "View/Abstract/AViewBase.h"
#include "ViewModel/Abstract/AViewModelBase.h"
// ---- end core contracts and presentation framework --------------------------------------------

#include <engine/ComponentRegistry.h>
#include <engine/EngineComponents.h>

namespace CompositionRoot {

namespace {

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
    [[maybe_unused]] auto& registry = Engine::ComponentRegistry::Instance();
    RegisterCoreAndPresentationTypes(registry);
}

} // namespace CompositionRoot
