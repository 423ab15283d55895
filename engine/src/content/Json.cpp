#include "engine/content/Json.h"

#include "engine/core/Exceptions.h"
#include "engine/space/Transform.h"

#include <fstream>
#include <sstream>

namespace Engine {

std::string ReadTextFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentException(path.string() + ": cannot open file");
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) throw ContentException(path.string() + ": read error");
    return ss.str();
}

Json ReadJsonFile(const std::filesystem::path& path) {
    std::string text = ReadTextFile(path);
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& e) {
        throw ContentException(path.string() + ": malformed JSON: " + e.what());
    }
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
