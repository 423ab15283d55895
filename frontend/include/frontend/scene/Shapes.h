#pragma once
// The geometry of the engine's built-in shapes, with smooth normals on the curved ones, in the
// local sizes the engine gives them (Mesh::BoundsSize). Triangles wind so that the cross product
// of their first two edges points out of the shape.
#include <engine/render/Mesh.h>

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace Frontend::Scene {

struct MeshVertex {
    glm::vec3 position{0.f};
    glm::vec3 normal{0.f, 1.f, 0.f};
    glm::vec2 uv{0.f};
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
};

// Empty for PrimitiveType::None.
MeshData BuildShape(Engine::PrimitiveType shape);

} // namespace Frontend::Scene
