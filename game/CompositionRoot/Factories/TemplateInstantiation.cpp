#include "CompositionRoot/Factories/TemplateInstantiation.h"

#include <engine/core/Exceptions.h>
#include <engine/content/Prefab.h>

#include <string>

namespace CompositionRoot::Factories::detail {

void RequireTemplate(const Engine::PrefabRef& prefab, const char* factory) {
    if (!prefab) throw Engine::ArgumentException(std::string(factory) + ": no template to create from");
}

Engine::GameObject* RequireBuilt(Engine::GameObject* made, const Engine::PrefabRef& prefab) {
    if (!made) throw Engine::ContentException("Could not create an object from template " + prefab->Path());
    return made;
}

} // namespace CompositionRoot::Factories::detail
