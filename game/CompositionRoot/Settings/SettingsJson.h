#pragma once
// What the settings assets read alike: template lists without holes, and factors that must be
// positive.
#include <engine/content/JsonValue.h>
#include <engine/content/PrefabRef.h>

#include <vector>

namespace CompositionRoot::Settings::detail {

// A list of {"prefab": "prefabs/X.json"}; a hole (null) is refused, since it would only fail
// later, when a customer is built from it.
void ReadTemplates(Engine::JsonObject& object, const char* key, std::vector<Engine::PrefabRef>& out);
// A factor that timers are scaled or divided by: zero, a negative or a non-number would stall or
// reverse the level.
void ReadPositive(Engine::JsonObject& object, const char* key, float& out);

} // namespace CompositionRoot::Settings::detail
