#pragma once
// Flat triangles gathered on the CPU each frame and drawn in one call: the UI pass and text
// use it. Positions are screen pixels; each vertex has a texture coordinate and a colour.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace Frontend::Gl {

struct BatchVertex {
    glm::vec2 position{0.f};
    glm::vec2 uv{0.f};
    glm::vec4 color{1.f};
};

class GlBatch {
public:
    GlBatch();
    ~GlBatch();
    GlBatch(const GlBatch&) = delete;
    GlBatch& operator=(const GlBatch&) = delete;

    void Triangle(const BatchVertex& a, const BatchVertex& b, const BatchVertex& c);
    // Corners from the lower-left, counter-clockwise.
    void Quad(const BatchVertex& a, const BatchVertex& b, const BatchVertex& c, const BatchVertex& d);
    bool Empty() const { return _vertices.empty(); }
    // Draws what was gathered with the bound program and texture, and starts afresh.
    void Flush();

private:
    unsigned _vao = 0, _vbo = 0;
    std::vector<BatchVertex> _vertices;
};

} // namespace Frontend::Gl
