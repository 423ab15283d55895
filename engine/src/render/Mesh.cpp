/*
 * Describes the built-in primitive meshes and converts between their enum value, text name and
 * bounds. Both directions go through the one table kShapes, and reading JSON goes through the name
 * lookup, so content and code accept the same shapes.
 */
#include "engine/render/Mesh.h"

#include "core/TextCase.h"
#include "engine/content/JsonValue.h"
#include "engine/core/Exceptions.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace Engine {

namespace {
struct Shape {
    PrimitiveType type;
    const char* name;
    glm::vec3 size;
};
// Names here must be lower case: FromName lowers only its input before comparing, so "Cube" finds
// the cube, but a table entry with a capital would never match.
constexpr std::array<Shape, 6> kShapes{{
    {PrimitiveType::Cube, "cube", {1, 1, 1}},
    {PrimitiveType::Sphere, "sphere", {1, 1, 1}},
    {PrimitiveType::Capsule, "capsule", {1, 2, 1}},
    {PrimitiveType::Cylinder, "cylinder", {1, 2, 1}},
    {PrimitiveType::Plane, "plane", {10, 0, 10}},
    {PrimitiveType::Quad, "quad", {1, 1, 0}},
}};

const Shape* ShapeOf(PrimitiveType type) {
    for (const auto& s : kShapes)
        if (s.type == type) return &s;
    return nullptr;
}

using TextCase::Lower;
} // namespace

std::string Mesh::Name() const {
    const Shape* s = ShapeOf(primitive);
    return s ? s->name : "";
}

glm::vec3 Mesh::BoundsSize() const {
    const Shape* s = ShapeOf(primitive);
    return s ? s->size : glm::vec3(0);
}

std::optional<Mesh> Mesh::FromName(const std::string& name) {
    std::string lower = Lower(name);
    for (const auto& s : kShapes)
        if (lower == s.name) return Mesh{s.type};
    return std::nullopt;
}

void Read(const JsonValue& value, Mesh& out) {
    std::string name = value.IsNull() ? std::string() : value.As<std::string>();
    // Null and empty text both give a default Mesh; a non-empty name must be in the table.
    if (name.empty()) {
        out = Mesh{};
        return;
    }
    auto mesh = Mesh::FromName(name);
    if (!mesh) value.Fail("unknown mesh " + Quoted(name) + " (built-in shapes: cube, sphere, capsule, cylinder, plane, quad)");
    out = *mesh;
}

void from_json(const Json& j, Mesh& out) {
    ReadJsonFromCode(j, out);
}

} // namespace Engine
