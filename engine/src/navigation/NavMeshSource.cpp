/*
 * Turns the scene's enabled navigation boxes into plain world-space geometry for the mesh build. A
 * surface adds its eight corners and twelve triangles to shared arrays, each triangle marked
 * walkable or not by the slope of its face. An obstacle is reduced to its convex outline seen from
 * above and its lowest and highest y. The result is built afresh on each call and also carries the
 * smallest cell dimensions among the surfaces.
 */
#include "navigation/NavMeshSource.h"

#include "engine/core/Runtime.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshSurface.h"

#include <Recast.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>

namespace Engine {

namespace {

// A box's corners in world space; bit 0 of the index picks +x, bit 1 +y, bit 2 +z.
std::array<glm::vec3, 8> WorldCorners(const Transform& t, const glm::vec3& center, const glm::vec3& size) {
    // With the absolute size a set bit means the plus side even if a size is negative, so the face
    // indices built from these bits stay right.
    glm::vec3 half = glm::abs(size) * 0.5f;
    std::array<glm::vec3, 8> out;
    for (int i = 0; i < 8; ++i) {
        glm::vec3 local =
            center + glm::vec3(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z);
        out[static_cast<size_t>(i)] = t.TransformPoint(local);
    }
    return out;
}

// Adds a surface box: all six faces; only faces that look up steeply enough are walkable.
void AddSurface(const NavMeshSurface& surface, float walkableCos, NavMeshSource& source) {
    const Transform& t = surface.transform();
    glm::mat3 linear = glm::mat3(t.LocalToWorldMatrix());
    // Must come before the inverse below, which does not exist for a zero determinant. A scale of
    // 0 on one axis is enough to end here.
    if (std::abs(glm::determinant(linear)) < 1e-12f) return; // flattened away
    // The inverse transpose keeps normals perpendicular to their faces under uneven scale, where
    // the plain matrix would tilt them.
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    auto corners = WorldCorners(t, surface.Center(), surface.Size());
    // Triangle indices count from the vertices already stored, so this must be read before the
    // corners are added.
    int base = static_cast<int>(source.verts.size() / 3);
    for (const glm::vec3& c : corners)
        source.verts.insert(source.verts.end(), {c.x, c.y, c.z});
    for (int axis = 0; axis < 3; ++axis) {
        // These are corner index bits. For axis 1 (y), u = 4 (z), v = 1 (x) and a = 2, so the
        // upper face is the corners 2, 6, 7, 3.
        int u = 1 << ((axis + 1) % 3), v = 1 << ((axis + 2) % 3), a = 1 << axis;
        for (int side = 0; side < 2; ++side) {
            int s = side ? a : 0;
            std::array<int, 4> quad = {s, s | u, s | u | v, s | v};
            glm::vec3 localNormal(0.f);
            localNormal[axis] = side ? 1.f : -1.f;
            glm::vec3 normal = glm::normalize(normalMatrix * localNormal);
            // With a limit of 45 degrees the cosine is about 0.707: a face tilted 30 degrees has
            // normal.y of about 0.866 and is walkable, one tilted 60 degrees has 0.5 and is not.
            unsigned char area = normal.y > walkableCos ? RC_WALKABLE_AREA : RC_NULL_AREA;
            for (const auto& tri : {std::array<int, 3>{quad[0], quad[1], quad[2]},
                                    std::array<int, 3>{quad[0], quad[2], quad[3]}}) {
                for (int k : tri)
                    source.tris.push_back(base + k);
                // One area per triangle, which is what TriangleCount() counts.
                source.areas.push_back(area);
                if (area == RC_WALKABLE_AREA)
                    source.walkable.push_back({corners[static_cast<size_t>(tri[0])],
                                               corners[static_cast<size_t>(tri[1])],
                                               corners[static_cast<size_t>(tri[2])]});
            }
        }
    }
}

// Monotone chain hull of points seen from above, as x, 0, z vertices.
std::vector<float> HullVertices(std::vector<glm::vec2> points) {
    // The y of these points holds world z. The chains below rely on this order, by x and then by
    // z.
    std::sort(points.begin(), points.end(),
              [](const glm::vec2& p, const glm::vec2& q) { return p.x < q.x || (p.x == q.x && p.y < q.y); });
    auto cross = [](const glm::vec2& o, const glm::vec2& a, const glm::vec2& b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    std::vector<glm::vec2> hull(points.size() * 2);
    size_t k = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        // Dropping zero turns removes collinear and repeated points as well. An upright box, whose
        // top and bottom corners coincide from above, ends with 4 vertices out of 8.
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], points[i]) <= 0.f)
            --k;
        hull[k++] = points[i];
    }
    // Walks back for the other side of the hull; the bound keeps it from popping points of the
    // finished first chain. The points must not be empty, or size() - 1 would wrap.
    for (size_t i = points.size() - 1, lower = k + 1; i > 0; --i) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i - 1]) <= 0.f)
            --k;
        hull[k++] = points[i - 1];
    }
    // The second chain ends on the point the first began with, so the repeat is cut off.
    hull.resize(k > 1 ? k - 1 : k);
    std::vector<float> verts;
    for (const glm::vec2& p : hull)
        verts.insert(verts.end(), {p.x, 0.f, p.y});
    return verts;
}

Footprint FootprintOf(const NavMeshObstacle& obstacle) {
    auto corners = WorldCorners(obstacle.transform(), obstacle.Center(), obstacle.Size());
    std::vector<glm::vec2> points;
    Footprint f{{}, corners[0].y, corners[0].y};
    for (const glm::vec3& c : corners) {
        points.push_back({c.x, c.z});
        f.minY = std::min(f.minY, c.y);
        f.maxY = std::max(f.maxY, c.y);
    }
    f.verts = HullVertices(std::move(points));
    return f;
}

} // namespace

NavMeshSource CollectNavMeshSource(float maxSlopeDegrees) {
    NavMeshSource source;
    float walkableCos = std::cos(glm::radians(maxSlopeDegrees));
    for (NavMeshSurface* surface : Runtime::FindObjectsOfType<NavMeshSurface>()) {
        if (!surface->Enabled()) continue;
        AddSurface(*surface, walkableCos, source);
        // A cell size of 0 means no surface has been counted yet. The two minimums are taken
        // separately: surfaces with (0.3, 0.1) and (0.2, 0.2) give 0.2 and 0.1.
        bool first = source.cellSize == 0.f;
        source.cellSize = first ? surface->CellSize() : std::min(source.cellSize, surface->CellSize());
        source.cellHeight = first ? surface->CellHeight() : std::min(source.cellHeight, surface->CellHeight());
    }
    for (NavMeshObstacle* obstacle : Runtime::FindObjectsOfType<NavMeshObstacle>()) {
        if (!obstacle->Enabled()) continue;
        Footprint f = FootprintOf(*obstacle);
        // Nine floats are three vertices. A box that looks like a line or a point from above
        // leaves fewer and is dropped.
        if (f.verts.size() >= 9) source.obstacles.push_back(std::move(f));
    }
    return source;
}

} // namespace Engine
