/*
 * Gives the factories one shared check, run before they use a template.
 */
#include "CompositionRoot/Factories/TemplateInstantiation.h"

#include <engine/core/Exceptions.h>

#include <string>

namespace CompositionRoot::Factories::detail {

void RequireTemplate(const Engine::PrefabRef& prefab, const char* factory) {
    // The factory name leads the message, as in "UIFactory: no template to create from".
    if (!prefab) throw Engine::ArgumentException(std::string(factory) + ": no template to create from");
}

} // namespace CompositionRoot::Factories::detail
