#pragma once
// The built-in mesh shapes a renderer can show, chosen by name in scene files ("cube", "sphere",
// "capsule", "cylinder", "plane", "quad"). The front end builds the geometry; the engine only
// knows the shape and its local size.
#include "engine/content/JsonFwd.h"

#include <glm/vec3.hpp>

#include <optional>
#include <string>

namespace Engine {

class JsonValue;

enum class PrimitiveType { None, Cube, Sphere, Capsule, Cylinder, Plane, Quad };

struct Mesh {
    PrimitiveType primitive = PrimitiveType::None;

    // The lower-case name scene files use; "" for none.
    std::string Name() const;
    // Size of the local bounding box, centred on the origin: cube and sphere 1, capsule and
    // cylinder 1 x 2 x 1, plane 10 x 10 in XZ, quad 1 x 1 in XY.
    glm::vec3 BoundsSize() const;

    // A shape by name, case-insensitive; nullopt for a name that is not a built-in shape.
    static std::optional<Mesh> FromName(const std::string& name);

    bool operator==(const Mesh&) const = default;
};

// A scene field: a shape name, or null / "" for none. Unknown names are a content error.
void Read(const JsonValue& value, Mesh& out);
// The same, for JSON built in code.
void from_json(const Json& j, Mesh& out);

} // namespace Engine
