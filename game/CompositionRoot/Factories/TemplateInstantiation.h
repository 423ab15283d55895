#pragma once
// What the two factories share: refusing a missing template and turning a failed build (which
// the engine reports by returning no object) into an exception the caller cannot overlook.
#include <engine/content/Assets.h>

namespace Engine {
class GameObject;
}

namespace CompositionRoot::Factories::detail {

void RequireTemplate(const Engine::PrefabRef& prefab, const char* factory);
Engine::GameObject* RequireBuilt(Engine::GameObject* made, const Engine::PrefabRef& prefab);

} // namespace CompositionRoot::Factories::detail
