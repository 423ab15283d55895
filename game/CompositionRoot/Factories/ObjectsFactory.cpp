#include "CompositionRoot/Factories/ObjectsFactory.h"

#include "CompositionRoot/Factories/TemplateInstantiation.h"

#include <engine/content/Prefab.h>

namespace CompositionRoot::Factories {

Engine::GameObject* ObjectsFactory::Create(const Engine::PrefabRef& prefab,
                                           Engine::Transform* defaultParent) {
    detail::RequireTemplate(prefab, "ObjectsFactory");
    return detail::RequireBuilt(prefab->Instantiate(_container, defaultParent), prefab);
}

Engine::GameObject* ObjectsFactory::Create(const Engine::PrefabRef& prefab, const glm::vec3& position,
                                           const glm::quat& rotation, Engine::Transform* defaultParent) {
    detail::RequireTemplate(prefab, "ObjectsFactory");
    return detail::RequireBuilt(prefab->Instantiate(_container, position, rotation, defaultParent), prefab);
}

} // namespace CompositionRoot::Factories
