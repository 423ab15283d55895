#pragma once
// Makes UI objects from templates through the level's container and hands the given view model
// to the views on the new object's root (not to those on its children).
#include <engine/content/Assets.h>

namespace Engine {
class DiContainer;
class GameObject;
class Transform;
} // namespace Engine

namespace ViewModel::Abstract {
class AViewModelBase;
}

namespace CompositionRoot::Factories {

class UIFactory {
public:
    explicit UIFactory(Engine::DiContainer& container) : _container(&container) {}

    // Every component of the copy's root that is an IViewModelSettable gets SetBaseVM(viewModel),
    // in component order, before the copy's first frame. Failures as for ObjectsFactory.
    Engine::GameObject* Create(const Engine::PrefabRef& prefab, Engine::Transform* defaultParent,
                               ViewModel::Abstract::AViewModelBase* viewModel);

private:
    Engine::DiContainer* _container;
};

} // namespace CompositionRoot::Factories
