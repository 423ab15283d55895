#include "engine/content/Json.h"

#include "engine/core/Exceptions.h"
#include "engine/space/Transform.h"

namespace Engine {

Json ParseJson(const std::string& text, const std::string& file, FileKind) {
    // Every kind parses alike for now; a limit per kind (nesting depth) belongs here.
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& e) {
        throw ContentException(file + ": malformed JSON: " + e.what());
    }
}

Json ReadJsonFile(const std::filesystem::path& path, FileKind kind) {
    return ParseJson(ReadTextFile(path, kind), path.string(), kind);
}

namespace {
void CheckNumbers(const Json& j, size_t n) {
    if (!j.is_array() || j.size() != n)
        throw ContentException("expected an array of " + std::to_string(n) + " numbers, got " + j.dump());
    for (const auto& v : j)
        if (!v.is_number()) throw ContentException("expected numbers, got " + j.dump());
}
} // namespace

glm::vec2 ToVec2(const Json& j) {
    CheckNumbers(j, 2);
    return {j[0].get<float>(), j[1].get<float>()};
}
glm::vec3 ToVec3(const Json& j) {
    CheckNumbers(j, 3);
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}
glm::vec4 ToVec4(const Json& j) {
    CheckNumbers(j, 4);
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
}
glm::quat ToQuat(const Json& j) {
    if (j.is_array() && j.size() == 3) return Transform::Euler(ToVec3(j));
    glm::vec4 v = ToVec4(j);
    return glm::normalize(glm::quat(v.w, v.x, v.y, v.z));
}

} // namespace Engine
