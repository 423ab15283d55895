#pragma once
// What the two factories share: refusing a missing template.
#include <engine/content/Assets.h>

namespace CompositionRoot::Factories::detail {

void RequireTemplate(const Engine::PrefabRef& prefab, const char* factory);

} // namespace CompositionRoot::Factories::detail
