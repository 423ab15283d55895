#pragma once
// A shape uploaded once: positions, normals and texture coordinates, drawn as indexed triangles,
// many copies in one call, each with its own transform, colour and outline width.
#include "frontend/scene/Shapes.h"

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace Frontend::Gl {

// One copy of a shape: attributes 3-6 (model), 7-9 (normal matrix), 10 (colour), 11 (width).
struct MeshInstance {
    glm::mat4 model{1.f};
    glm::vec3 normal0{1, 0, 0}, normal1{0, 1, 0}, normal2{0, 0, 1};
    glm::vec4 color{1.f};
    float width = 0.f;
};

class GlMesh {
public:
    explicit GlMesh(const Scene::MeshData& data);
    ~GlMesh();
    GlMesh(const GlMesh&) = delete;
    GlMesh& operator=(const GlMesh&) = delete;

    void Draw(const std::vector<MeshInstance>& instances) const;
    int IndexCount() const { return _count; }

private:
    void AttachInstances();

    unsigned _vao = 0, _vbo = 0, _ebo = 0, _instances = 0;
    int _count = 0;
};

} // namespace Frontend::Gl
