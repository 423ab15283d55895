#pragma once
// A shape uploaded once: positions, normals and texture coordinates, drawn as indexed triangles.
#include "frontend/scene/Shapes.h"

namespace Frontend::Gl {

class GlMesh {
public:
    explicit GlMesh(const Scene::MeshData& data);
    ~GlMesh();
    GlMesh(const GlMesh&) = delete;
    GlMesh& operator=(const GlMesh&) = delete;

    void Draw() const;
    int IndexCount() const { return _count; }

private:
    unsigned _vao = 0, _vbo = 0, _ebo = 0;
    int _count = 0;
};

} // namespace Frontend::Gl
