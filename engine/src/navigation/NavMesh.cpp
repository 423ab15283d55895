/*
 * Owns the one navigation mesh and answers queries on it. Install hooks Build to scene loading and
 * Clear to the runtime reset; Build replaces the mesh, and without one the queries report failure.
 * A path query snaps both ends to polygons, finds the polygons between them, then reduces these to
 * corners. Detour's heights are approximate, so resulting points pass through ExactHeight, which
 * reads the walkable triangles kept beside the mesh.
 */
#include "engine/navigation/NavMesh.h"

#include "engine/content/JsonValue.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "navigation/NavMeshBuilder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <string>

namespace Engine {

namespace {

// Limits on one path. A corridor of more polygons is cut at its far end, and FindCorridor then
// sees that the last polygon is not the goal and reports a partial path.
constexpr int MaxPathPolys = 2048;
constexpr int MaxCorners = 1024;

struct MeshState {
    NavMeshBuildSettings settings;
    BuiltNavMesh built;
    bool installed = false;
};

MeshState& NavState() {
    static MeshState s;
    return s;
}

// The height of the walkable face under or over p nearest to p's height, when one lies within
// tolerance; p unchanged otherwise.
glm::vec3 ExactHeight(const glm::vec3& p) {
    const auto& s = NavState();
    // Detour's surface can differ from the real floor by some cells, while a floor further off may
    // be another storey. With a climb of 0.4 and cells 0.1 high, faces up to 0.8 away count.
    float tolerance = s.settings.agentMaxClimb + 4.f * s.built.cellHeight;
    float bestGap = tolerance;
    glm::vec3 out = p;
    for (const Triangle& t : s.built.walkable) {
        // The test is made in plan view, so y of these 2D vectors is world z. wa, wb and wc are
        // the weights of the three corners at q; they sum to 1 and are all non-negative inside the
        // triangle, and the same weights then blend the corner heights.
        glm::vec2 a(t.a.x, t.a.z), b(t.b.x, t.b.z), c(t.c.x, t.c.z), q(p.x, p.z);
        float det = (b.y - c.y) * (a.x - c.x) + (c.x - b.x) * (a.y - c.y);
        // det is twice the triangle's area seen from above. A vertical or degenerate face has
        // almost none, and dividing by it would give meaningless weights.
        if (std::abs(det) < 1e-12f) continue;
        float wa = ((b.y - c.y) * (q.x - c.x) + (c.x - b.x) * (q.y - c.y)) / det;
        float wb = ((c.y - a.y) * (q.x - c.x) + (a.x - c.x) * (q.y - c.y)) / det;
        float wc = 1.f - wa - wb;
        // Slightly negative weights still count as inside, so a point on the seam between two
        // triangles is not lost to rounding in both.
        constexpr float edge = -1e-4f;
        if (wa < edge || wb < edge || wc < edge) continue;
        float y = wa * t.a.y + wb * t.b.y + wc * t.c.y;
        float gap = std::abs(y - p.y);
        if (gap <= bestGap) {
            bestGap = gap;
            out.y = y;
        }
    }
    return out;
}

// Detour accepts a polygon when its flags share a bit with the mask. The builder gives walkable
// polygons flag 1, so a mask without bit 0 finds nothing. Polygon flags are 16 bits wide, hence
// the cut; a mask of -1 becomes 0xffff.
dtQueryFilter FilterFor(int areaMask) {
    dtQueryFilter filter;
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    filter.setExcludeFlags(0);
    return filter;
}

// The nearest polygon and point within a search box of the given half size.
bool Nearest(const glm::vec3& p, float halfExtent, const dtQueryFilter& filter, dtPolyRef& ref,
             glm::vec3& point) {
    const auto& s = NavState();
    // The cap also turns an infinite distance into a finite box.
    float extent = std::min(halfExtent, s.built.extentCap);
    float extents[3] = {extent, extent, extent};
    float centre[3] = {p.x, p.y, p.z};
    float nearest[3];
    ref = 0;
    // Detour reports success even when the box holds no polygon and leaves ref at 0, so both tests
    // are needed.
    if (dtStatusFailed(s.built.query->findNearestPoly(centre, extents, &filter, &ref, nearest)) || ref == 0)
        return false;
    point = {nearest[0], nearest[1], nearest[2]};
    return true;
}

// The polygons from start to end. When they stop short of the end's polygon, the end is out of
// reach: it moves to the reachable point nearest to it and the path is partial.
bool FindCorridor(dtPolyRef startRef, dtPolyRef endRef, const glm::vec3& start, glm::vec3& end,
                  const dtQueryFilter& filter, std::vector<dtPolyRef>& corridor, NavMeshPathStatus& status) {
    const dtNavMeshQuery& query = *NavState().built.query;
    // Sized to the maximum for Detour to write into, then shrunk to the number of polygons it
    // returned.
    corridor.resize(MaxPathPolys);
    int count = 0;
    if (dtStatusFailed(query.findPath(startRef, endRef, &start.x, &end.x, &filter, corridor.data(), &count,
                                      MaxPathPolys)) ||
        count == 0)
        return false;
    corridor.resize(static_cast<size_t>(count));
    status = NavMeshPathStatus::Complete;
    // Detour ends a search that cannot reach the goal at the polygon it found closest to it.
    // Running out of search nodes looks the same, so a partial status does not prove that no way
    // exists.
    if (corridor.back() != endRef) {
        glm::vec3 clamped;
        if (dtStatusFailed(query.closestPointOnPoly(corridor.back(), &end.x, &clamped.x, nullptr))) return false;
        end = clamped;
        status = NavMeshPathStatus::Partial;
    }
    return true;
}

// The points where the path turns along the corridor, at the floor's exact height; a path with
// more corners than fit is cut short and partial.
bool StraightCorners(const glm::vec3& start, const glm::vec3& end, const std::vector<dtPolyRef>& corridor,
                     NavMeshPath& path) {
    // Three floats for each corner: corner 2 starts at index 6.
    std::vector<float> points(MaxCorners * 3);
    int corners = 0;
    dtStatus status = NavState().built.query->findStraightPath(&start.x, &end.x, corridor.data(),
                                                            static_cast<int>(corridor.size()), points.data(),
                                                            nullptr, nullptr, &corners, MaxCorners);
    if (dtStatusFailed(status) || corners == 0) {
        path.status = NavMeshPathStatus::Invalid;
        return false;
    }
    // Overrides the status taken from the corridor: a complete corridor still gives a partial path
    // when its corners do not all fit.
    if (dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) path.status = NavMeshPathStatus::Partial;
    path.corners.reserve(static_cast<size_t>(corners));
    for (int i = 0; i < corners; ++i) {
        size_t k = static_cast<size_t>(i) * 3;
        path.corners.push_back(ExactHeight({points[k], points[k + 1], points[k + 2]}));
    }
    return true;
}

} // namespace

const NavMeshBuildSettings& NavMesh::Settings() {
    return NavState().settings;
}

// All checks come before anything is stored, so a refused value leaves the old settings whole.
// Accepted settings do not rebuild the mesh; its shape changes at the next Build.
void NavMesh::Settings(const NavMeshBuildSettings& s) {
    auto finite = [](float v) { return std::isfinite(v); };
    if (!finite(s.agentRadius) || s.agentRadius < 0.f)
        throw ArgumentException("NavMesh: the agent radius must be at least 0");
    if (!finite(s.agentHeight) || s.agentHeight <= 0.f) throw ArgumentException("NavMesh: the agent height must be positive");
    if (!finite(s.agentMaxClimb) || s.agentMaxClimb < 0.f)
        throw ArgumentException("NavMesh: the agent climb must be at least 0");
    if (!finite(s.agentMaxSlope) || s.agentMaxSlope < 0.f || s.agentMaxSlope >= 90.f)
        throw ArgumentException("NavMesh: the agent slope must be in [0, 90) degrees");
    Install();
    NavState().settings = s;
}

void NavMesh::Install() {
    auto& s = NavState();
    // Settings and Build both come through here, and a second registration would build the mesh
    // twice for each scene loaded. A reset leaves the flag set.
    if (s.installed) return;
    s.installed = true;
    SceneManager::AddSceneLoadedHook([](const Scene&) { Build(); });
    Runtime::AddResetHook([] {
        Clear();
        NavState().settings = NavMeshBuildSettings{};
    });
}

bool NavMesh::Build() {
    Install();
    // The old mesh goes first, so a build that fails leaves no mesh instead of one that belongs to
    // another scene or other settings.
    Clear();
    BuiltNavMesh built;
    try {
        built = BuildNavMesh(NavState().settings);
    } catch (const NavMeshBuildError& e) {
        Log::Error(std::string("NavMesh: building failed: ") + e.what() + " (scene " +
                   Quoted(SceneManager::GetActiveScene().Name()) + ")");
        return false;
    }
    if (!built.mesh) {
        // Floor that yields no mesh leaves every agent standing still: the scene's content is at fault.
        if (!built.walkable.empty())
            Log::Error("NavMesh: the walkable surfaces of scene " +
                       Quoted(SceneManager::GetActiveScene().Name()) +
                       " make no navigation mesh (too small for the agent, or covered by obstacles)");
        return false;
    }
    NavState().built = std::move(built);
    return true;
}

void NavMesh::Clear() {
    auto& built = NavState().built;
    built.query.reset(); // before the mesh it searches
    built.mesh.reset();
    built.walkable.clear();
    built.extentCap = 0.f;
}

bool NavMesh::HasMesh() {
    // The query stands for the whole mesh: the builder fills in both or neither, and Clear drops
    // both.
    return NavState().built.query != nullptr;
}

NavMeshHit NavMesh::SamplePosition(const glm::vec3& point, float maxDistance, int areaMask) {
    // Written as a negated comparison so that NaN is refused along with negative distances.
    if (!HasMesh() || !(maxDistance >= 0.f)) return {};
    dtQueryFilter filter = FilterFor(areaMask);
    dtPolyRef ref;
    glm::vec3 nearest;
    if (!Nearest(point, maxDistance, filter, ref, nearest)) return {};
    glm::vec3 exact = ExactHeight(nearest);
    float distance = glm::length(exact - point);
    // The search area is a box, whose corners lie further away than maxDistance, and the height
    // correction moves the point too. With a limit of 1, a point 0.9 away on both x and z is about
    // 1.27 off and is refused.
    if (distance > maxDistance) return {};
    return {true, exact, distance};
}

// Returns true for partial paths as well, so callers must look at path.status. The output is
// cleared first and never keeps corners from an earlier call; on success it has at least one
// corner.
bool NavMesh::CalculatePath(const glm::vec3& from, const glm::vec3& to, int areaMask, NavMeshPath& path) {
    path = NavMeshPath{};
    if (!HasMesh()) return false;
    dtQueryFilter filter = FilterFor(areaMask);
    dtPolyRef startRef, endRef;
    glm::vec3 start, end;
    if (!Nearest(from, PathSnapRange, filter, startRef, start) ||
        !Nearest(to, PathSnapRange, filter, endRef, end))
        return false;
    std::vector<dtPolyRef> corridor;
    NavMeshPathStatus status;
    if (!FindCorridor(startRef, endRef, start, end, filter, corridor, status)) return false;
    path.status = status;
    return StraightCorners(start, end, corridor, path);
}

} // namespace Engine
