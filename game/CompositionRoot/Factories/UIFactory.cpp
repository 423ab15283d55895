/*
 * Builds a UI object from a template, then hands the view model to the receiving components on its
 * root and returns the object.
 */
#include "CompositionRoot/Factories/UIFactory.h"

#include "CompositionRoot/Factories/TemplateInstantiation.h"
#include "View/Abstract/IViewModelSettable.h"

#include <engine/core/GameObject.h>
#include <engine/content/Prefab.h>

namespace CompositionRoot::Factories {

Engine::GameObject* UIFactory::Create(const Engine::PrefabRef& prefab, Engine::Transform* defaultParent,
                                      ViewModel::Abstract::AViewModelBase* viewModel) {
    detail::RequireTemplate(prefab, "UIFactory");
    Engine::GameObject* made = prefab->InstantiateOrThrow(_container, defaultParent);
    // A null view model is passed on unchanged, and a root without receivers is no error.
    for (auto* settable : made->GetComponents<View::Abstract::IViewModelSettable>())
        settable->SetBaseVM(viewModel);
    return made;
}

} // namespace CompositionRoot::Factories
