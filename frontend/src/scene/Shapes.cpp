/*
 * Builds vertices and indices for the engine's primitive shapes. Round shapes list a profile from
 * bottom to top, which AddLathe turns around the y axis; flat faces go through AddFace. Their
 * triangles all pass through AddTriangle, which settles the winding from the vertex normals, so
 * vertices must be in the mesh before they are indexed. The helpers append to the mesh they are
 * given, which lets a cylinder join a side and two caps.
 */
#include "frontend/scene/Shapes.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace Frontend::Scene {

namespace {
// Enough for smooth silhouettes at the sizes actors are seen; a software rasteriser pays per triangle.
constexpr int kSlices = 20;
// Bands between equator and pole; 5 bands make 6 profile points.
constexpr int kHemisphereRings = 5;

// One ring of a shape of revolution: its radius and height, and the normal's outward and
// upward parts there.
struct ProfilePoint {
    float radius, y, normalOut, normalUp;
};

// Callers may list corners in either direction: when the cross product points against the summed
// normals, b and c swap, so that culling sees one winding throughout. A triangle without area, as
// at a sphere's pole, gives zero and keeps its order.
void AddTriangle(MeshData& m, uint32_t a, uint32_t b, uint32_t c) {
    const auto& va = m.vertices[a];
    const auto& vb = m.vertices[b];
    const auto& vc = m.vertices[c];
    glm::vec3 facing = glm::cross(vb.position - va.position, vc.position - va.position);
    if (glm::dot(facing, va.normal + vb.normal + vc.normal) < 0.f) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

// The corners must follow the outline, because the quad is split along the diagonal from a to c.
void AddQuad(MeshData& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    AddTriangle(m, a, b, c);
    AddTriangle(m, a, c, d);
}

// A flat rectangle centred on `centre`, spanned by the two half axes, facing `normal`.
void AddFace(MeshData& m, glm::vec3 centre, glm::vec3 halfU, glm::vec3 halfV, glm::vec3 normal) {
    // Read before the pushes, so the indices stay right when the mesh already holds other faces.
    auto base = static_cast<uint32_t>(m.vertices.size());
    m.vertices.push_back({centre - halfU - halfV, normal, {0, 0}});
    m.vertices.push_back({centre + halfU - halfV, normal, {1, 0}});
    m.vertices.push_back({centre + halfU + halfV, normal, {1, 1}});
    m.vertices.push_back({centre - halfU + halfV, normal, {0, 1}});
    AddQuad(m, base, base + 1, base + 2, base + 3);
}

// The profile needs at least two points, as the texture's v divides by their count less one.
void AddLathe(MeshData& m, const std::vector<ProfilePoint>& profile) {
    auto base = static_cast<uint32_t>(m.vertices.size());
    for (size_t j = 0; j < profile.size(); ++j) {
        const ProfilePoint& p = profile[j];
        // The first column is repeated at the end, 21 vertices a ring: same place, but u is 1
        // instead of 0, so the last slice does not run the texture backwards.
        for (int i = 0; i <= kSlices; ++i) {
            float a = glm::two_pi<float>() * static_cast<float>(i) / kSlices;
            glm::vec3 out(std::cos(a), 0.f, std::sin(a));
            glm::vec3 normal = glm::normalize(out * p.normalOut + glm::vec3(0, p.normalUp, 0));
            m.vertices.push_back({out * p.radius + glm::vec3(0, p.y, 0), normal,
                                  {static_cast<float>(i) / kSlices, static_cast<float>(j) / (profile.size() - 1)}});
        }
    }
    const uint32_t row = kSlices + 1;
    // Each pair of neighbouring rings makes a band of 20 quads; a + row is the vertex directly
    // above a.
    for (uint32_t j = 0; j + 1 < profile.size(); ++j)
        for (uint32_t i = 0; i < kSlices; ++i) {
            uint32_t a = base + j * row + i;
            AddQuad(m, a, a + 1, a + row + 1, a + row);
        }
}

// Half a sphere of `radius` around height `centreY`, from the pole to the equator.
void AddHemisphereProfile(std::vector<ProfilePoint>& out, float radius, float centreY, bool top, int rings) {
    for (int k = 0; k <= rings; ++k) {
        float t = static_cast<float>(k) / rings;
        // From the bottom pole up to the equator, or from the equator up to the top pole.
        float angle = top ? t * glm::half_pi<float>() : -glm::half_pi<float>() + t * glm::half_pi<float>();
        out.push_back({radius * std::cos(angle), centreY + radius * std::sin(angle), std::cos(angle), std::sin(angle)});
    }
}

MeshData Cube() {
    MeshData m;
    const glm::vec3 axes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int a = 0; a < 3; ++a)
        for (float sign : {1.f, -1.f}) {
            // The half axes are the other two in cyclic order, z and x for the y faces. Faces
            // share no vertices, 24 in all, which keeps each normal flat.
            glm::vec3 n = axes[a] * sign;
            AddFace(m, n * 0.5f, axes[(a + 1) % 3] * 0.5f, axes[(a + 2) % 3] * 0.5f, n);
        }
    return m;
}

MeshData Sphere() {
    std::vector<ProfilePoint> profile;
    AddHemisphereProfile(profile, 0.5f, 0.f, false, kHemisphereRings);
    profile.pop_back(); // the equator once
    AddHemisphereProfile(profile, 0.5f, 0.f, true, kHemisphereRings);
    MeshData m;
    AddLathe(m, profile);
    return m;
}

MeshData Capsule() {
    std::vector<ProfilePoint> profile;
    // Both equators stay, at -0.5 and 0.5: the band between them is the straight side. The whole
    // runs from -1 to 1 in height.
    AddHemisphereProfile(profile, 0.5f, -0.5f, false, kHemisphereRings);
    AddHemisphereProfile(profile, 0.5f, 0.5f, true, kHemisphereRings);
    MeshData m;
    AddLathe(m, profile);
    return m;
}

MeshData Cylinder() {
    MeshData m;
    AddLathe(m, {{0.5f, -1.f, 1.f, 0.f}, {0.5f, 1.f, 1.f, 0.f}});
    for (float sign : {1.f, -1.f}) {
        // The caps need rim vertices of their own, since the side's point outward and these point
        // up or down.
        auto centre = static_cast<uint32_t>(m.vertices.size());
        glm::vec3 n(0, sign, 0);
        m.vertices.push_back({n, n, {0.5f, 0.5f}});
        for (int i = 0; i <= kSlices; ++i) {
            float a = glm::two_pi<float>() * static_cast<float>(i) / kSlices;
            glm::vec3 p(0.5f * std::cos(a), sign, 0.5f * std::sin(a));
            m.vertices.push_back({p, n, {0.5f + p.x, 0.5f + p.z}});
        }
        // The last triangle ends at centre + 21, the repeated rim vertex, so the fan closes
        // without wrapping the index.
        for (uint32_t i = 0; i < kSlices; ++i) AddTriangle(m, centre, centre + 1 + i, centre + 2 + i);
    }
    return m;
}
} // namespace

MeshData BuildShape(Engine::PrimitiveType shape) {
    using P = Engine::PrimitiveType;
    MeshData m;
    switch (shape) {
    case P::None: return m;
    case P::Cube: return Cube();
    case P::Sphere: return Sphere();
    case P::Capsule: return Capsule();
    case P::Cylinder: return Cylinder();
    // 10 by 10 units on the floor, facing up.
    case P::Plane: AddFace(m, {0, 0, 0}, {5, 0, 0}, {0, 0, 5}, {0, 1, 0}); return m;
    // 1 by 1 unit, upright and facing negative z.
    case P::Quad: AddFace(m, {0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, -1}); return m;
    }
    return m;
}

} // namespace Frontend::Scene
