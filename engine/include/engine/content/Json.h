#pragma once
// JSON helpers shared by content loading and saves.
#include "engine/content/Files.h"

#include <filesystem>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>
#include <string>

namespace Engine {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;
// Colours are RGBA in 0..1.
using Color = glm::vec4;

// Parses the text of one file of the given kind; throws ContentException naming the file.
Json ParseJson(const std::string& text, const std::string& file, FileKind kind);
// Reads and parses a whole file; throws ContentException naming the file and the problem.
Json ReadJsonFile(const std::filesystem::path& path, FileKind kind);

// "[1, 2, 3]" into a vector; throws ContentException on a wrong shape.
glm::vec2 ToVec2(const Json& j);
glm::vec3 ToVec3(const Json& j);
glm::vec4 ToVec4(const Json& j);
// Three values are Euler degrees; four are x, y, z, w of a quaternion.
glm::quat ToQuat(const Json& j);

} // namespace Engine
