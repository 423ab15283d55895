/*
 * Gathers coloured, textured triangles in memory and draws them all with one call in Flush. The
 * vertex layout is recorded once in the vertex array, so a flush only uploads and draws. Program,
 * uniforms and textures are the caller's, who must flush before changing them, since waiting
 * triangles are drawn with the state of the flush.
 */
#include "frontend/gl/GlBatch.h"

#include <cstddef>
#include <epoxy/gl.h>

namespace Frontend::Gl {

GlBatch::GlBatch() {
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    constexpr GLsizei stride = sizeof(BatchVertex);
    // Locations 0, 1 and 2 have to match the vertex shader's inputs.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(BatchVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(BatchVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(BatchVertex, color)));
    glBindVertexArray(0);
}

GlBatch::~GlBatch() {
    glDeleteBuffers(1, &_vbo);
    glDeleteVertexArrays(1, &_vao);
}

void GlBatch::Triangle(const BatchVertex& a, const BatchVertex& b, const BatchVertex& c) {
    _vertices.insert(_vertices.end(), {a, b, c});
}

void GlBatch::Quad(const BatchVertex& a, const BatchVertex& b, const BatchVertex& c, const BatchVertex& d) {
    // The corners go round the outline; the quad is split along its a-c diagonal.
    _vertices.insert(_vertices.end(), {a, b, c, a, c, d});
}

void GlBatch::Flush() {
    if (_vertices.empty()) return;
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(BatchVertex)), _vertices.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_vertices.size()));
    _vertices.clear();
}

} // namespace Frontend::Gl
