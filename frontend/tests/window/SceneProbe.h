#pragma once
// What the engine's own data says a pixel of the scene should show: which renderer a camera ray
// meets first (each renderer taken as its shape's box, or its cylinder), the surface normal
// there, and the colour the scene's light gives a material's colour at that normal.
#include <engine/core/Runtime.h>
#include <engine/render/Light.h>
#include <engine/render/Renderer.h>
#include <engine/space/Camera.h>
#include <engine/space/Ray.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <limits>
#include <optional>

namespace WindowTest {

struct SurfaceHit {
    const Engine::Renderer* renderer = nullptr;
    float distance = std::numeric_limits<float>::max();
    glm::vec3 normal{0.f}; // world space
};

// The nearest crossing of a ray with a renderer's shape, in world units along the ray.
inline std::optional<SurfaceHit> HitShape(const Engine::Renderer& r, const Engine::Ray& ray) {
    const glm::mat4 model = r.transform().LocalToWorldMatrix();
    const glm::mat4 toLocal = glm::inverse(model);
    glm::vec3 o = glm::vec3(toLocal * glm::vec4(ray.origin, 1.f));
    glm::vec3 d = glm::vec3(toLocal * glm::vec4(ray.direction, 0.f));
    const glm::vec3 half = r.Mesh().BoundsSize() * 0.5f + glm::vec3(1e-4f);
    float tNear = 0.f, tFar = std::numeric_limits<float>::max();
    glm::vec3 localNormal(0.f);
    if (r.Mesh().primitive == Engine::PrimitiveType::Cylinder) {
        // The side: x^2 + z^2 = 0.25 between the caps (the caps are not needed here).
        float a = d.x * d.x + d.z * d.z, b = 2.f * (o.x * d.x + o.z * d.z), c = o.x * o.x + o.z * o.z - 0.25f;
        float disc = b * b - 4.f * a * c;
        if (a < 1e-9f || disc < 0.f) return std::nullopt;
        float t = (-b - std::sqrt(disc)) / (2.f * a);
        glm::vec3 p = o + d * t;
        if (t < 0.f || std::abs(p.y) > half.y) return std::nullopt;
        tNear = t;
        localNormal = {p.x, 0.f, p.z};
    } else {
        for (int axis = 0; axis < 3; ++axis) {
            if (std::abs(d[axis]) < 1e-9f) {
                if (std::abs(o[axis]) > half[axis]) return std::nullopt;
                continue;
            }
            float t1 = (-half[axis] - o[axis]) / d[axis], t2 = (half[axis] - o[axis]) / d[axis];
            float enter = std::min(t1, t2), leave = std::max(t1, t2);
            if (enter > tNear) {
                tNear = enter;
                localNormal = glm::vec3(0.f);
                localNormal[axis] = d[axis] > 0.f ? -1.f : 1.f;
            }
            tFar = std::min(tFar, leave);
        }
        if (tNear > tFar) return std::nullopt;
    }
    glm::vec3 world = glm::normalize(glm::transpose(glm::inverse(glm::mat3(model))) * localNormal);
    float distance = glm::length(glm::vec3(model * glm::vec4(d * tNear, 0.f)));
    return SurfaceHit{&r, distance, world};
}

// The renderer a camera ray through a screen point meets first.
inline std::optional<SurfaceHit> FirstSurface(const Engine::Camera& camera, glm::vec2 screen) {
    Engine::Ray ray = camera.ScreenPointToRay(screen.x, screen.y);
    std::optional<SurfaceHit> best;
    for (const Engine::Renderer* r : Engine::Runtime::FindObjectsOfType<Engine::Renderer>()) {
        if (!r->IsActiveAndEnabled() || r->Mesh().primitive == Engine::PrimitiveType::None) continue;
        if (auto hit = HitShape(*r, ray); hit && (!best || hit->distance < best->distance)) best = hit;
    }
    return best;
}

// Whether a ray through the screen point meets `renderer` first, with no other surface within
// `margin` behind it (a plane lying on a floor shares the floor's depth).
inline bool AloneAt(const Engine::Camera& camera, glm::vec2 screen, const Engine::Renderer& renderer, float margin) {
    Engine::Ray ray = camera.ScreenPointToRay(screen.x, screen.y);
    auto first = FirstSurface(camera, screen);
    if (!first || first->renderer != &renderer) return false;
    for (const Engine::Renderer* r : Engine::Runtime::FindObjectsOfType<Engine::Renderer>()) {
        if (r == &renderer || !r->IsActiveAndEnabled() || r->Mesh().primitive == Engine::PrimitiveType::None) continue;
        if (auto hit = HitShape(*r, ray); hit && hit->distance < first->distance + margin) return false;
    }
    return true;
}

// The lit colour of a material colour at a normal, under the scene's first active light.
inline glm::vec3 LitColor(const glm::vec4& color, const glm::vec3& normal) {
    const Engine::Light* light = nullptr;
    for (const Engine::Light* l : Engine::Runtime::FindObjectsOfType<Engine::Light>())
        if (l->IsActiveAndEnabled()) {
            light = l;
            break;
        }
    if (!light) return glm::vec3(color) * 0.4f;
    float diffuse = std::max(glm::dot(normal, -glm::normalize(light->Direction())), 0.f);
    glm::vec3 lit = glm::vec3(light->AmbientColor()) + glm::vec3(light->Color()) * light->Intensity() * diffuse;
    return glm::vec3(color) * lit;
}

} // namespace WindowTest
