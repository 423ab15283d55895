#include "frontend/ui/ImageShape.h"

#include <algorithm>
#include <limits>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

namespace Frontend::Ui {

namespace {
using Engine::FillMethod;

Gl::BatchVertex At(const Engine::Rect& rect, glm::vec2 p, const glm::vec4& color) {
    glm::vec2 f = (p - rect.position) / rect.size;
    return {p, {f.x, 1.f - f.y}, color};
}

void AddRect(std::vector<Gl::BatchVertex>& out, const Engine::Rect& whole, glm::vec2 lo, glm::vec2 hi,
             const glm::vec4& color) {
    auto a = At(whole, lo, color), b = At(whole, {hi.x, lo.y}, color), c = At(whole, hi, color),
         d = At(whole, {lo.x, hi.y}, color);
    out.insert(out.end(), {a, b, c, a, c, d});
}

// A bar from its origin edge: horizontal origin 0 is the left edge, vertical origin 0 the bottom.
void AddBar(std::vector<Gl::BatchVertex>& out, const Engine::Image& image, const Engine::Rect& r, const glm::vec4& color) {
    int axis = image.FillMethod() == FillMethod::Horizontal ? 0 : 1;
    glm::vec2 lo = r.Min(), hi = r.Max();
    float length = r.size[axis] * image.FillAmount();
    if (image.FillOrigin() == 1) lo[axis] = hi[axis] - length;
    else hi[axis] = lo[axis] + length;
    AddRect(out, r, lo, hi, color);
}

struct Sweep {
    glm::vec2 centre;
    glm::vec2 inward; // the middle of the swept directions
    float degrees;
};

// Where a radial fill turns around and which way is the middle of its sweep, by origin:
// Radial360 from the bottom, right, top or left; Radial180 on the bottom, left, top or right edge;
// Radial90 in the bottom-left, top-left, top-right or bottom-right corner.
Sweep SweepOf(const Engine::Image& image, const Engine::Rect& r) {
    const glm::vec2 lo = r.Min(), hi = r.Max(), mid = r.Center();
    const int origin = ((image.FillOrigin() % 4) + 4) % 4;
    switch (image.FillMethod()) {
    case FillMethod::Radial180: {
        const glm::vec2 centres[] = {{mid.x, lo.y}, {lo.x, mid.y}, {mid.x, hi.y}, {hi.x, mid.y}};
        const glm::vec2 inward[] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
        return {centres[origin], inward[origin], 180.f};
    }
    case FillMethod::Radial90: {
        const glm::vec2 corners[] = {{lo.x, lo.y}, {lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}};
        const glm::vec2 inward[] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
        return {corners[origin], glm::normalize(inward[origin]), 90.f};
    }
    default: {
        // The sweep starts at the origin side, half a turn from the middle of the sweep.
        const glm::vec2 inward[] = {{0, 1}, {-1, 0}, {0, -1}, {1, 0}};
        return {mid, inward[origin], 360.f};
    }
    }
}

glm::vec2 Rotate(glm::vec2 v, float radians) {
    float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Where a ray from inside the rectangle leaves it.
glm::vec2 OnEdge(const Engine::Rect& r, glm::vec2 from, glm::vec2 direction) {
    float t = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 2; ++axis) {
        if (std::abs(direction[axis]) < 1e-6f) continue;
        float bound = direction[axis] > 0 ? r.Max()[axis] : r.Min()[axis];
        t = std::min(t, (bound - from[axis]) / direction[axis]);
    }
    return from + direction * std::max(t, 0.f);
}

void AddRadial(std::vector<Gl::BatchVertex>& out, const Engine::Image& image, const Engine::Rect& r,
               const glm::vec4& color) {
    Sweep sweep = SweepOf(image, r);
    float total = glm::radians(sweep.degrees);
    // Clockwise sweeps turn toward negative angles in y-up pixels.
    float sign = image.FillClockwise() ? -1.f : 1.f;
    glm::vec2 start = Rotate(sweep.inward, -sign * total * 0.5f);
    float swept = total * image.FillAmount();
    // Fine steps, so that the straight pieces between edge points hardly cut a corner.
    int steps = std::max(1, static_cast<int>(std::ceil(swept / glm::radians(2.f))));
    Gl::BatchVertex centre = At(r, sweep.centre, color);
    glm::vec2 previous = OnEdge(r, sweep.centre, start);
    for (int i = 1; i <= steps; ++i) {
        glm::vec2 next = OnEdge(r, sweep.centre, Rotate(start, sign * swept * static_cast<float>(i) / steps));
        out.insert(out.end(), {centre, At(r, previous, color), At(r, next, color)});
        previous = next;
    }
}
} // namespace

std::vector<Gl::BatchVertex> ImageTriangles(const Engine::Image& image, const Engine::Rect& rect, const glm::vec4& color) {
    std::vector<Gl::BatchVertex> out;
    if (rect.size.x <= 0.f || rect.size.y <= 0.f) return out;
    if (image.Type() != Engine::ImageType::Filled) {
        AddRect(out, rect, rect.Min(), rect.Max(), color);
        return out;
    }
    if (image.FillAmount() <= 0.f) return out;
    if (image.FillMethod() == FillMethod::Horizontal || image.FillMethod() == FillMethod::Vertical)
        AddBar(out, image, rect, color);
    else
        AddRadial(out, image, rect, color);
    return out;
}

Engine::Rect FitAspect(const Engine::Rect& rect, glm::ivec2 picture) {
    if (picture.x <= 0 || picture.y <= 0 || rect.size.x <= 0.f || rect.size.y <= 0.f) return rect;
    float aspect = static_cast<float>(picture.x) / static_cast<float>(picture.y);
    glm::vec2 size = rect.size;
    if (size.x / size.y > aspect) size.x = size.y * aspect;
    else size.y = size.x / aspect;
    return {rect.Center() - size * 0.5f, size};
}

float Area(const std::vector<Gl::BatchVertex>& triangles) {
    float area = 0.f;
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        glm::vec2 a = triangles[i].position, b = triangles[i + 1].position, c = triangles[i + 2].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

} // namespace Frontend::Ui
