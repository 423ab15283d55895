#pragma once
// A shared template, for headers that only hold or hand one on (Prefab.h has the template).
#include <memory>

namespace Engine {

class JsonValue;
class Prefab;
using PrefabRef = std::shared_ptr<const Prefab>;

// A field naming a template: {"prefab": "prefabs/X.json"} or null.
void Read(const JsonValue& value, PrefabRef& out);

} // namespace Engine
