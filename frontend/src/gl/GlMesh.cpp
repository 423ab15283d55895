/*
 * Keeps an indexed mesh on the GPU and draws many copies of it in one call. The constructor
 * uploads vertices and indices once and records the whole attribute layout in the vertex array.
 * Draw then refills only the instance buffer, whose entries carry what differs from copy to copy.
 * The program and its uniforms must be set before Draw.
 */
#include "frontend/gl/GlMesh.h"

#include <cstddef>
#include <epoxy/gl.h>

namespace Frontend::Gl {

GlMesh::GlMesh(const Scene::MeshData& data) : _count(static_cast<int>(data.indices.size())) {
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glGenBuffers(1, &_ebo);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Scene::MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    // The vertex array remembers this binding, which is why Draw never binds the index buffer
    // itself. It has to be made while the vertex array is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    constexpr GLsizei stride = sizeof(Scene::MeshVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Scene::MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Scene::MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Scene::MeshVertex, uv)));
    // Must run before the vertex array is unbound, as the instance attributes are recorded in it
    // too.
    AttachInstances();
    glBindVertexArray(0);
}

// Per-copy attributes advance once per instance.
void GlMesh::AttachInstances() {
    glGenBuffers(1, &_instances);
    glBindBuffer(GL_ARRAY_BUFFER, _instances);
    constexpr GLsizei stride = sizeof(MeshInstance);
    auto attribute = [&](GLuint location, GLint components, size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
        glVertexAttribDivisor(location, 1);
    };
    // A mat4 attribute takes four locations, one per column: column 2 goes to location 5, 32 bytes
    // into the matrix. The next attribute therefore starts at 7.
    for (GLuint column = 0; column < 4; ++column)
        attribute(3 + column, 4, offsetof(MeshInstance, model) + column * sizeof(glm::vec4));
    attribute(7, 3, offsetof(MeshInstance, normal0));
    attribute(8, 3, offsetof(MeshInstance, normal1));
    attribute(9, 3, offsetof(MeshInstance, normal2));
    attribute(10, 4, offsetof(MeshInstance, color));
    attribute(11, 1, offsetof(MeshInstance, width));
}

GlMesh::~GlMesh() {
    glDeleteBuffers(1, &_instances);
    glDeleteBuffers(1, &_ebo);
    glDeleteBuffers(1, &_vbo);
    glDeleteVertexArrays(1, &_vao);
}

void GlMesh::Draw(const std::vector<MeshInstance>& instances) const {
    if (instances.empty()) return;
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _instances);
    // New storage for the same buffer object, so the attribute pointers recorded in the
    // constructor still hold.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(MeshInstance)), instances.data(),
                 GL_STREAM_DRAW);
    // The null pointer means offset 0 in the index buffer; the index type matches the uint32_t
    // data uploaded.
    glDrawElementsInstanced(GL_TRIANGLES, _count, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(instances.size()));
}

} // namespace Frontend::Gl
