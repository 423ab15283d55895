/*
 * Stops a navigation mesh build with a NavMeshBuildError when its input is unusable, before any
 * grid is allocated. One check walks the scene's enabled surface and obstacle boxes, one measures
 * the grid that the collected vertices would need, and one compares the agent with the cell
 * dimensions. None of them changes what it is given or keeps state, and each stops at the first
 * problem it meets.
 */
#include "navigation/NavMeshInput.h"

#include "engine/content/JsonValue.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshSurface.h"
#include "navigation/NavMeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Engine {

namespace {
bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The limit holds per axis and is inclusive, so the world is a cube: a coordinate of exactly 10000
// still passes.
bool InsideWorld(const glm::vec3& v) {
    return Finite(v) && std::fabs(v.x) <= kNavWorldExtent && std::fabs(v.y) <= kNavWorldExtent &&
           std::fabs(v.z) <= kNavWorldExtent;
}

std::string Vec(const glm::vec3& v) {
    return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + "]";
}

[[noreturn]] void Refuse(const char* kind, const Component& box, const std::string& problem) {
    throw NavMeshBuildError(std::string(kind) + " on " + Quoted(box.gameObject().Name()) + ": " + problem);
}

// Both kinds: a finite centre and size, no negative size, every corner inside the world.
template <class Box> void CheckBox(const char* kind, const Box& box) {
    const glm::vec3 center = box.Center(), size = box.Size();
    if (!Finite(center) || !Finite(size)) Refuse(kind, box, "center and size must be finite numbers");
    if (size.x < 0.f || size.y < 0.f || size.z < 0.f)
        Refuse(kind, box, "size " + Vec(size) + " has a negative side");
    const Transform& t = box.transform();
    for (int i = 0; i < 8; ++i) {
        // Each bit of i picks the sign on one axis: i = 5 (binary 101) gives +x, -y, +z.
        glm::vec3 local = center + 0.5f * glm::vec3(i & 1 ? size.x : -size.x, i & 2 ? size.y : -size.y,
                                                    i & 4 ? size.z : -size.z);
        // Corners are tested after the transform, so a small box that is scaled up or moved far
        // away is refused too.
        glm::vec3 world = t.TransformPoint(local);
        if (!InsideWorld(world))
            Refuse(kind, box,
                   "a corner lies at " + Vec(world) + ", outside the world (" +
                       std::to_string(static_cast<int>(kNavWorldExtent)) + " m from the origin)");
    }
}
} // namespace

void CheckNavMeshBoxes() {
    for (NavMeshSurface* surface : Runtime::FindObjectsOfType<NavMeshSurface>()) {
        if (!surface->Enabled()) continue;
        CheckBox("NavMeshSurface", *surface);
        glm::vec3 size = surface->Size();
        // Only width and depth must be positive. A flat surface of (10, 0, 10) passes, while (10,
        // 1, 0) is refused.
        if (!(size.x > 0.f && size.z > 0.f))
            Refuse("NavMeshSurface", *surface, "size " + Vec(size) + " has no floor");
    }
    for (NavMeshObstacle* obstacle : Runtime::FindObjectsOfType<NavMeshObstacle>())
        if (obstacle->Enabled()) CheckBox("NavMeshObstacle", *obstacle);
}

void CheckNavMeshGrid(const NavMeshSource& source, float cellSize) {
    // This return must come before the cell size check: with no surface the source has no vertices
    // and its cell size is still 0, which is not an error.
    if (source.VertexCount() == 0) return;
    if (!(std::isfinite(cellSize) && cellSize > 0.f))
        throw NavMeshBuildError("the cell size must be positive");
    // The bounds as Recast takes them, in doubles, before it turns them into cell counts.
    double lo[3], hi[3];
    for (int axis = 0; axis < 3; ++axis) lo[axis] = hi[axis] = source.verts[static_cast<size_t>(axis)];
    for (size_t i = 0; i < source.verts.size(); ++i) {
        // The vertices are one flat x, y, z list, so i % 3 is the axis.
        lo[i % 3] = std::min(lo[i % 3], double{source.verts[i]});
        hi[i % 3] = std::max(hi[i % 3], double{source.verts[i]});
    }
    // A width of 100 at cell size 0.25 gives 400 + 1 = 401 columns. The product is also taken in
    // doubles, so it cannot wrap before it is compared with the limit.
    double columns = std::ceil((hi[0] - lo[0]) / cellSize) + 1;
    double rows = std::ceil((hi[2] - lo[2]) / cellSize) + 1;
    if (columns * rows > kNavMaxCells)
        throw NavMeshBuildError(
            "the walkable area is too large: it needs " + std::to_string(static_cast<long long>(columns)) +
            " x " + std::to_string(static_cast<long long>(rows)) + " cells at cell size " +
            std::to_string(cellSize) + ", more than " + std::to_string(static_cast<long long>(kNavMaxCells)));
}

void CheckNavMeshResolution(const NavMeshBuildSettings& settings, float cellSize, float cellHeight) {
    auto require = [](bool ok, const char* failure) {
        if (!ok) throw NavMeshBuildError(failure);
    };
    // Comes first because the checks below divide by these two values.
    require(std::isfinite(cellSize) && cellSize > 0.f && std::isfinite(cellHeight) && cellHeight > 0.f,
            "the surfaces' cell size and cell height must be positive");
    require(settings.agentRadius / cellSize < 254.f, "the agent radius must be under 254 cells");
    // Both ends are allowed: with a cell height of 0.25, agent heights from 0.75 to 63.75 pass.
    require(settings.agentHeight >= 3.f * cellHeight && settings.agentHeight / cellHeight <= 255.f,
            "the agent height must span 3 to 255 cell heights");
}

} // namespace Engine
