#pragma once
// The names of the JSON types, for headers that only pass JSON by reference or pointer. Units
// that read or build JSON include Json.h.
#include <nlohmann/json_fwd.hpp>

namespace Engine {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

} // namespace Engine
