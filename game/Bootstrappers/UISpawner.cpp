/*
 * Gets the main canvas and the UI factory from the container in Inject, then has the factory make
 * each template in Spawn. Inject must come before Spawn unless the template list is empty.
 */
#include "Bootstrappers/UISpawner.h"

#include "CompositionRoot/Factories/UIFactory.h"
#include "ViewModel/Abstract/AViewModelBase.h"

#include <engine/content/ComponentRegistry.h>
#include <engine/core/Exceptions.h>
#include <engine/core/GameObject.h>
#include <engine/flow/DiContainer.h>
#include <engine/ui/Canvas.h>

namespace Bootstrappers {

void UISpawner::Reflect(Engine::TypeBuilder<UISpawner>& t) {
    t.Field("_viewModel", &UISpawner::_viewModel).Field("_uiTemplates", &UISpawner::_uiTemplates);
    // Registered by name beside the fields, so that scene data can refer to Spawn as well.
    t.Method("Spawn", &UISpawner::Spawn);
}

void UISpawner::Inject(Engine::DiContainer& container) {
    _mainCanvas = &container.Resolve<Engine::Canvas>().gameObject();
    _factory = &container.Resolve<CompositionRoot::Factories::UIFactory>();
}

void UISpawner::Spawn() {
    // With nothing to create, a missing factory or canvas is no error, so this test comes before
    // both.
    if (_uiTemplates.empty()) return;
    if (!_factory)
        throw Engine::NullReferenceException("UISpawner on '" + gameObject().Name() + "' has no UI factory");
    Engine::GameObject* canvas = _mainCanvas.Get();
    if (!canvas)
        throw Engine::NullReferenceException("UISpawner on '" + gameObject().Name() + "' has no main canvas");
    for (const auto& uiTemplate : _uiTemplates)
        _factory->Create(uiTemplate, &canvas->transform(), _viewModel.Get());
}

} // namespace Bootstrappers
