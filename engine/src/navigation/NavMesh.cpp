#include "engine/navigation/NavMesh.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/core/Runtime.h"
#include "engine/content/SceneManager.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>
#include <memory>
#include <string>

namespace Engine {

namespace {

constexpr unsigned short WalkableFlag = 1; // the flag of area 0
constexpr int MaxPathPolys = 2048;
constexpr int MaxCorners = 1024;
constexpr int MaxSearchNodes = 4096;
// A grid larger than this is a level far bigger than the game has, or a mistaken cell size.
constexpr long long MaxCells = 16'000'000;

struct Triangle {
    glm::vec3 a, b, c;
};

struct NavMeshDeleter {
    void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};

struct MeshState {
    NavMeshBuildSettings settings;
    std::unique_ptr<dtNavMesh, NavMeshDeleter> mesh;
    std::unique_ptr<dtNavMeshQuery, NavMeshDeleter> query;
    std::vector<Triangle> walkable; // the surfaces' walkable faces, for exact heights
    float extentCap = 0.f;          // no search needs a box larger than the mesh's bounds
    bool installed = false;
};

MeshState& State() {
    static MeshState s;
    return s;
}

// A box's corners in world space; bit 0 of the index picks +x, bit 1 +y, bit 2 +z.
std::array<glm::vec3, 8> WorldCorners(const Transform& t, const glm::vec3& center, const glm::vec3& size) {
    glm::vec3 half = glm::abs(size) * 0.5f;
    std::array<glm::vec3, 8> out;
    for (int i = 0; i < 8; ++i) {
        glm::vec3 local =
            center + glm::vec3(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z);
        out[static_cast<size_t>(i)] = t.TransformPoint(local);
    }
    return out;
}

struct SourceGeometry {
    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<unsigned char> areas;
};

// Adds a surface box: all six faces, so that its sides shape the heightfield too; only faces
// that look up steeply enough are walkable.
void AddSurface(const NavMeshSurface& surface, float walkableCos, SourceGeometry& geometry,
                std::vector<Triangle>& walkable) {
    const Transform& t = surface.transform();
    glm::mat3 linear = glm::mat3(t.LocalToWorldMatrix());
    if (std::abs(glm::determinant(linear)) < 1e-12f) return; // flattened away
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    auto corners = WorldCorners(t, surface.Center(), surface.Size());
    int base = static_cast<int>(geometry.verts.size() / 3);
    for (const glm::vec3& c : corners)
        geometry.verts.insert(geometry.verts.end(), {c.x, c.y, c.z});
    for (int axis = 0; axis < 3; ++axis) {
        int u = 1 << ((axis + 1) % 3), v = 1 << ((axis + 2) % 3), a = 1 << axis;
        for (int side = 0; side < 2; ++side) {
            int s = side ? a : 0;
            std::array<int, 4> quad = {s, s | u, s | u | v, s | v};
            glm::vec3 localNormal(0.f);
            localNormal[axis] = side ? 1.f : -1.f;
            glm::vec3 normal = glm::normalize(normalMatrix * localNormal);
            unsigned char area = normal.y > walkableCos ? RC_WALKABLE_AREA : RC_NULL_AREA;
            for (const auto& tri : {std::array<int, 3>{quad[0], quad[1], quad[2]},
                                    std::array<int, 3>{quad[0], quad[2], quad[3]}}) {
                for (int k : tri)
                    geometry.tris.push_back(base + k);
                geometry.areas.push_back(area);
                if (area == RC_WALKABLE_AREA)
                    walkable.push_back({corners[static_cast<size_t>(tri[0])],
                                        corners[static_cast<size_t>(tri[1])],
                                        corners[static_cast<size_t>(tri[2])]});
            }
        }
    }
}

// The obstacle's footprint (the convex hull of its corners seen from above) and its height span.
struct Footprint {
    std::vector<float> verts; // x, y, z per vertex; y unused
    float minY, maxY;
};

Footprint FootprintOf(const NavMeshObstacle& obstacle) {
    auto corners = WorldCorners(obstacle.transform(), obstacle.Center(), obstacle.Size());
    std::vector<glm::vec2> points;
    Footprint f{{}, corners[0].y, corners[0].y};
    for (const glm::vec3& c : corners) {
        points.push_back({c.x, c.z});
        f.minY = std::min(f.minY, c.y);
        f.maxY = std::max(f.maxY, c.y);
    }
    std::sort(points.begin(), points.end(),
              [](const glm::vec2& p, const glm::vec2& q) { return p.x < q.x || (p.x == q.x && p.y < q.y); });
    auto cross = [](const glm::vec2& o, const glm::vec2& a, const glm::vec2& b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    // Monotone chain hull.
    std::vector<glm::vec2> hull(points.size() * 2);
    size_t k = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], points[i]) <= 0.f)
            --k;
        hull[k++] = points[i];
    }
    for (size_t i = points.size() - 1, lower = k + 1; i > 0; --i) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i - 1]) <= 0.f)
            --k;
        hull[k++] = points[i - 1];
    }
    hull.resize(k > 1 ? k - 1 : k);
    for (const glm::vec2& p : hull)
        f.verts.insert(f.verts.end(), {p.x, 0.f, p.y});
    return f;
}

// The height of the walkable face under or over p nearest to p's height, when one lies within
// tolerance; p unchanged otherwise.
glm::vec3 ExactHeight(const glm::vec3& p) {
    const auto& s = State();
    float tolerance = s.settings.agentMaxClimb + 4.f * s.settings.cellHeight;
    float bestGap = tolerance;
    glm::vec3 out = p;
    for (const Triangle& t : s.walkable) {
        glm::vec2 a(t.a.x, t.a.z), b(t.b.x, t.b.z), c(t.c.x, t.c.z), q(p.x, p.z);
        float det = (b.y - c.y) * (a.x - c.x) + (c.x - b.x) * (a.y - c.y);
        if (std::abs(det) < 1e-12f) continue;
        float wa = ((b.y - c.y) * (q.x - c.x) + (c.x - b.x) * (q.y - c.y)) / det;
        float wb = ((c.y - a.y) * (q.x - c.x) + (a.x - c.x) * (q.y - c.y)) / det;
        float wc = 1.f - wa - wb;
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

dtQueryFilter FilterFor(int areaMask) {
    dtQueryFilter filter;
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    filter.setExcludeFlags(0);
    return filter;
}

// The nearest polygon and point within a search box of the given half size.
bool Nearest(const glm::vec3& p, float halfExtent, const dtQueryFilter& filter, dtPolyRef& ref,
             glm::vec3& point) {
    const auto& s = State();
    float extent = std::min(halfExtent, s.extentCap);
    float extents[3] = {extent, extent, extent};
    float centre[3] = {p.x, p.y, p.z};
    float nearest[3];
    ref = 0;
    if (dtStatusFailed(s.query->findNearestPoly(centre, extents, &filter, &ref, nearest)) || ref == 0)
        return false;
    point = {nearest[0], nearest[1], nearest[2]};
    return true;
}

struct Built {
    std::unique_ptr<dtNavMesh, NavMeshDeleter> mesh;
    std::unique_ptr<dtNavMeshQuery, NavMeshDeleter> query;
    std::vector<Triangle> walkable;
    float extentCap = 0.f;
};

template <class T, void (*Free)(T*)> struct RcPtr {
    T* p;
    explicit RcPtr(T* ptr) : p(ptr) {}
    ~RcPtr() { Free(p); }
    RcPtr(const RcPtr&) = delete;
    RcPtr& operator=(const RcPtr&) = delete;
    T& operator*() const { return *p; }
    T* operator->() const { return p; }
};

// Runs Recast over the scene's boxes and hands the polygons to Detour. Empty `mesh` when there
// is nothing walkable; `error` names the failed step.
Built BuildMesh(const NavMeshBuildSettings& settings, std::string& error) {
    Built out;
    SourceGeometry geometry;
    float walkableCos = std::cos(glm::radians(settings.agentMaxSlope));
    for (NavMeshSurface* surface : Runtime::FindObjectsOfType<NavMeshSurface>())
        if (surface->Enabled()) AddSurface(*surface, walkableCos, geometry, out.walkable);
    if (out.walkable.empty()) return out;

    rcConfig cfg{};
    cfg.cs = settings.cellSize;
    cfg.ch = settings.cellHeight;
    cfg.walkableSlopeAngle = settings.agentMaxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(settings.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = cfg.cs * 6.f;
    cfg.detailSampleMaxError = cfg.ch;
    int nverts = static_cast<int>(geometry.verts.size() / 3);
    int ntris = static_cast<int>(geometry.areas.size());
    rcCalcBounds(geometry.verts.data(), nverts, cfg.bmin, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    if (static_cast<long long>(cfg.width) * cfg.height > MaxCells) {
        error = "the walkable area is too large for cell size " + std::to_string(cfg.cs);
        return out;
    }

    rcContext ctx(false);
    RcPtr<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
    if (!solid.p ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        error = "cannot create the heightfield";
        return out;
    }
    if (!rcRasterizeTriangles(&ctx, geometry.verts.data(), nverts, geometry.tris.data(),
                              geometry.areas.data(), ntris, *solid, cfg.walkableClimb)) {
        error = "cannot rasterize the surfaces";
        return out;
    }
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RcPtr<rcCompactHeightfield, rcFreeCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf.p || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
        error = "cannot compact the heightfield";
        return out;
    }
    // Obstacles go before erosion so that the agent radius keeps agents off them too. Floor up
    // to an agent height below an obstacle has no head room and goes with it.
    for (NavMeshObstacle* obstacle : Runtime::FindObjectsOfType<NavMeshObstacle>()) {
        if (!obstacle->Enabled()) continue;
        Footprint f = FootprintOf(*obstacle);
        if (f.verts.size() < 9) continue;
        rcMarkConvexPolyArea(&ctx, f.verts.data(), static_cast<int>(f.verts.size() / 3),
                             f.minY - settings.agentHeight, f.maxY, RC_NULL_AREA, *chf);
    }
    if (cfg.walkableRadius > 0 && !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) {
        error = "cannot erode the walkable area";
        return out;
    }
    if (!rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        error = "cannot build regions";
        return out;
    }
    RcPtr<rcContourSet, rcFreeContourSet> contours(rcAllocContourSet());
    if (!contours.p || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
        error = "cannot build contours";
        return out;
    }
    RcPtr<rcPolyMesh, rcFreePolyMesh> polys(rcAllocPolyMesh());
    if (!polys.p || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys)) {
        error = "cannot build polygons";
        return out;
    }
    RcPtr<rcPolyMeshDetail, rcFreePolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!detail.p ||
        !rcBuildPolyMeshDetail(&ctx, *polys, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail)) {
        error = "cannot build the detail mesh";
        return out;
    }
    if (polys->npolys == 0) return out;
    for (int i = 0; i < polys->npolys; ++i) {
        bool walk = polys->areas[i] == RC_WALKABLE_AREA;
        polys->areas[i] = 0;
        polys->flags[i] = walk ? WalkableFlag : 0;
    }

    dtNavMeshCreateParams params{};
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    rcVcopy(params.bmin, polys->bmin);
    rcVcopy(params.bmax, polys->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        error = "cannot create the navigation data";
        return out;
    }
    std::unique_ptr<dtNavMesh, NavMeshDeleter> mesh(dtAllocNavMesh());
    if (!mesh || dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data); // the mesh did not take ownership
        error = "cannot initialise the navigation mesh";
        return out;
    }
    std::unique_ptr<dtNavMeshQuery, NavMeshDeleter> query(dtAllocNavMeshQuery());
    if (!query || dtStatusFailed(query->init(mesh.get(), MaxSearchNodes))) {
        error = "cannot initialise the navigation query";
        return out;
    }
    out.mesh = std::move(mesh);
    out.query = std::move(query);
    glm::vec3 lo(cfg.bmin[0], cfg.bmin[1], cfg.bmin[2]), hi(cfg.bmax[0], cfg.bmax[1], cfg.bmax[2]);
    out.extentCap = glm::length(hi - lo) + settings.agentHeight + 1.f;
    return out;
}

} // namespace

const NavMeshBuildSettings& NavMesh::Settings() {
    return State().settings;
}

void NavMesh::Settings(const NavMeshBuildSettings& s) {
    auto finite = [](float v) { return std::isfinite(v); };
    if (!finite(s.cellSize) || s.cellSize <= 0.f || !finite(s.cellHeight) || s.cellHeight <= 0.f)
        throw ArgumentException("NavMesh: cell size and cell height must be positive");
    if (!finite(s.agentRadius) || s.agentRadius < 0.f || s.agentRadius / s.cellSize >= 254.f)
        throw ArgumentException("NavMesh: the agent radius must be at least 0 and under 254 cells");
    if (!finite(s.agentHeight) || s.agentHeight < 3.f * s.cellHeight || s.agentHeight / s.cellHeight > 255.f)
        throw ArgumentException("NavMesh: the agent height must span 3 to 255 cell heights");
    if (!finite(s.agentMaxClimb) || s.agentMaxClimb < 0.f)
        throw ArgumentException("NavMesh: the agent climb must be at least 0");
    if (!finite(s.agentMaxSlope) || s.agentMaxSlope < 0.f || s.agentMaxSlope >= 90.f)
        throw ArgumentException("NavMesh: the agent slope must be in [0, 90) degrees");
    Install();
    State().settings = s;
}

void NavMesh::Install() {
    auto& s = State();
    if (s.installed) return;
    s.installed = true;
    SceneManager::AddSceneLoadedHook([](const Scene&) { Build(); });
    Runtime::AddResetHook([] {
        Clear();
        State().settings = NavMeshBuildSettings{};
    });
}

bool NavMesh::Build() {
    Install();
    Clear();
    std::string error;
    Built built = BuildMesh(State().settings, error);
    if (!error.empty()) {
        Log::Error("NavMesh: building failed: " + error);
        return false;
    }
    if (!built.mesh) return false;
    auto& s = State();
    s.mesh = std::move(built.mesh);
    s.query = std::move(built.query);
    s.walkable = std::move(built.walkable);
    s.extentCap = built.extentCap;
    return true;
}

void NavMesh::Clear() {
    auto& s = State();
    s.query.reset();
    s.mesh.reset();
    s.walkable.clear();
    s.extentCap = 0.f;
}

bool NavMesh::HasMesh() {
    return State().query != nullptr;
}

NavMeshHit NavMesh::SamplePosition(const glm::vec3& point, float maxDistance, int areaMask) {
    if (!HasMesh() || !(maxDistance >= 0.f)) return {};
    dtQueryFilter filter = FilterFor(areaMask);
    dtPolyRef ref;
    glm::vec3 nearest;
    if (!Nearest(point, maxDistance, filter, ref, nearest)) return {};
    glm::vec3 exact = ExactHeight(nearest);
    float distance = glm::length(exact - point);
    if (distance > maxDistance) return {};
    return {true, exact, distance};
}

bool NavMesh::CalculatePath(const glm::vec3& from, const glm::vec3& to, int areaMask, NavMeshPath& path) {
    path = NavMeshPath{};
    if (!HasMesh()) return false;
    const auto& s = State();
    dtQueryFilter filter = FilterFor(areaMask);
    dtPolyRef startRef, endRef;
    glm::vec3 start, end;
    if (!Nearest(from, PathSnapRange, filter, startRef, start) ||
        !Nearest(to, PathSnapRange, filter, endRef, end))
        return false;
    std::vector<dtPolyRef> polys(MaxPathPolys);
    int count = 0;
    dtStatus status =
        s.query->findPath(startRef, endRef, &start.x, &end.x, &filter, polys.data(), &count, MaxPathPolys);
    if (dtStatusFailed(status) || count == 0) return false;
    path.status = NavMeshPathStatus::Complete;
    if (polys[static_cast<size_t>(count - 1)] != endRef) {
        // Out of reach: end at the reachable point nearest to the goal.
        glm::vec3 clamped;
        if (dtStatusFailed(s.query->closestPointOnPoly(polys[static_cast<size_t>(count - 1)], &end.x,
                                                       &clamped.x, nullptr)))
            return false;
        end = clamped;
        path.status = NavMeshPathStatus::Partial;
    }
    std::vector<float> points(MaxCorners * 3);
    int corners = 0;
    status = s.query->findStraightPath(&start.x, &end.x, polys.data(), count, points.data(), nullptr, nullptr,
                                       &corners, MaxCorners);
    if (dtStatusFailed(status) || corners == 0) {
        path.status = NavMeshPathStatus::Invalid;
        return false;
    }
    if (dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) path.status = NavMeshPathStatus::Partial;
    path.corners.reserve(static_cast<size_t>(corners));
    for (int i = 0; i < corners; ++i) {
        size_t k = static_cast<size_t>(i) * 3;
        path.corners.push_back(ExactHeight({points[k], points[k + 1], points[k + 2]}));
    }
    return true;
}

} // namespace Engine
