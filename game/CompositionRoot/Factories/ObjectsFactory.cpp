/*
 * Creates objects from templates by passing the stored container to the template's own
 * instantiation. Both overloads first refuse a missing template and differ just in who decides the
 * placement.
 */
#include "CompositionRoot/Factories/ObjectsFactory.h"

#include "CompositionRoot/Factories/TemplateInstantiation.h"

#include <engine/content/Prefab.h>

namespace CompositionRoot::Factories {

Engine::GameObject* ObjectsFactory::Create(const Engine::PrefabRef& prefab,
                                           Engine::Transform* defaultParent) {
    detail::RequireTemplate(prefab, "ObjectsFactory");
    // A bad template throws, naming itself, for the caller to report once.
    return prefab->InstantiateOrThrow(_container, defaultParent);
}

Engine::GameObject* ObjectsFactory::Create(const Engine::PrefabRef& prefab, const glm::vec3& position,
                                           const glm::quat& rotation, Engine::Transform* defaultParent) {
    // Must come before the arrow below, which needs a template to act on.
    detail::RequireTemplate(prefab, "ObjectsFactory");
    return prefab->InstantiateOrThrow(_container, position, rotation, defaultParent);
}

} // namespace CompositionRoot::Factories
