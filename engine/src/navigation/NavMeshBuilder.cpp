/*
 * Turns the collected scene geometry into a Detour mesh and a query on it. The triangles become
 * voxels, then open spans with obstacles cut out, then regions, contours and polygons, and each
 * stage reads the result of the one before. Recast and Detour signal failure by return values;
 * Require turns these into NavMeshBuildError, and owning pointers free the finished stages as the
 * exception leaves. A scene without walkable polygons is no error but gives a result without a
 * mesh.
 */
#include "navigation/NavMeshBuilder.h"

#include "navigation/NavMeshInput.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <string>

namespace Engine {

void NavMeshDeleter::operator()(dtNavMesh* mesh) const {
    dtFreeNavMesh(mesh);
}
void NavMeshDeleter::operator()(dtNavMeshQuery* query) const {
    dtFreeNavMeshQuery(query);
}

namespace {

constexpr unsigned short WalkableFlag = 1; // the flag of area 0
// Limits how many nodes one path search can open. A search that runs out returns the best partial
// corridor it has.
constexpr int MaxSearchNodes = 4096;
// A grid larger than this is a level far bigger than the game has, or a mistaken cell size.
constexpr long long MaxCells = 16'000'000;

// Recast objects come from its own allocator and must go back through the matching free function.
// That function is part of the type, so the pointer carries no extra data.
template <class T, void (*Free)(T*)> struct RcFree {
    void operator()(T* p) const { Free(p); }
};
template <class T, void (*Free)(T*)> using RcPtr = std::unique_ptr<T, RcFree<T, Free>>;
using Heightfield = RcPtr<rcHeightfield, rcFreeHeightField>;
using CompactHeightfield = RcPtr<rcCompactHeightfield, rcFreeCompactHeightfield>;
using PolyMesh = RcPtr<rcPolyMesh, rcFreePolyMesh>;
using PolyMeshDetail = RcPtr<rcPolyMeshDetail, rcFreePolyMeshDetail>;

// The one failure path of every step.
void Require(bool ok, const char* failure) {
    if (!ok) throw NavMeshBuildError(failure);
}

rcConfig ConfigFor(const NavMeshBuildSettings& settings, const NavMeshSource& source) {
    rcConfig cfg{};
    cfg.cs = source.cellSize;
    cfg.ch = source.cellHeight;
    cfg.walkableSlopeAngle = settings.agentMaxSlope;
    // Sizes become whole cells, rounded against the agent: height and radius up, climb down. With
    // cells 0.3 high, a height of 2 becomes 7 cells and a climb of 0.4 becomes 1; with cells 0.25
    // wide, a radius of 0.6 becomes 3.
    cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(settings.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs));
    // Recast takes this in cells: 12 world units are 48 cells of 0.25. The two region areas below
    // are counted in cells as well, so their real size changes with the cell size.
    cfg.maxEdgeLen = static_cast<int>(12.f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = cfg.cs * 6.f;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcBounds(source.verts.data(), source.VertexCount(), cfg.bmin, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // Multiplied as long long because the product can overflow an int: 50,000 by 50,000 is 2.5
    // billion. The limit equals a grid of 4,000 by 4,000.
    if (static_cast<long long>(cfg.width) * cfg.height > MaxCells)
        throw NavMeshBuildError("the walkable area is too large for cell size " + std::to_string(cfg.cs));
    return cfg;
}

// Every face in voxels, without the spans an agent cannot stand on.
Heightfield Rasterize(rcContext& ctx, const rcConfig& cfg, const NavMeshSource& source) {
    Heightfield solid(rcAllocHeightfield());
    Require(solid &&
                rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch),
            "cannot create the heightfield");
    Require(rcRasterizeTriangles(&ctx, source.verts.data(), source.VertexCount(), source.tris.data(),
                                 source.areas.data(), source.TriangleCount(), *solid, cfg.walkableClimb),
            "cannot rasterize the surfaces");
    // This filter makes low obstacles within the climb walkable, while the next two refuse ledges
    // and spans without head room. Run last, it could bring back spans they had just refused.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
    return solid;
}

// The open spans minus the obstacles, narrowed by the agent radius and split into regions.
CompactHeightfield Partition(rcContext& ctx, const rcConfig& cfg, rcHeightfield& solid,
                             const NavMeshSource& source, float agentHeight) {
    CompactHeightfield chf(rcAllocCompactHeightfield());
    Require(chf && rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, solid, *chf),
            "cannot compact the heightfield");
    // Obstacles go before erosion so that the agent radius keeps agents off them too. Floor up
    // to an agent height below an obstacle has no head room and goes with it.
    for (const Footprint& f : source.obstacles)
        rcMarkConvexPolyArea(&ctx, f.verts.data(), static_cast<int>(f.verts.size() / 3), f.minY - agentHeight,
                             f.maxY, RC_NULL_AREA, *chf);
    // A radius of zero cells skips the erosion.
    Require(cfg.walkableRadius <= 0 || rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf),
            "cannot erode the walkable area");
    // The regions are grown from the distance field, so it must be built after the last change to
    // the walkable area and before the regions.
    Require(rcBuildDistanceField(&ctx, *chf) &&
                rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea),
            "cannot build regions");
    return chf;
}

struct Polygons {
    PolyMesh mesh;
    PolyMeshDetail detail;
};

// The regions' outlines as convex polygons, with a detail mesh for their heights.
Polygons Polygonize(rcContext& ctx, const rcConfig& cfg, rcCompactHeightfield& chf) {
    // Needed only to make the polygons, so it is freed on return. In this and the following checks
    // the pointer is tested first, and a failed allocation is never dereferenced.
    RcPtr<rcContourSet, rcFreeContourSet> contours(rcAllocContourSet());
    Require(contours && rcBuildContours(&ctx, chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours),
            "cannot build contours");
    Polygons out{PolyMesh(rcAllocPolyMesh()), PolyMeshDetail(rcAllocPolyMeshDetail())};
    Require(out.mesh && rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *out.mesh),
            "cannot build polygons");
    // The detail mesh samples its heights from the compact heightfield, which must therefore live
    // until this step is done.
    Require(out.detail && rcBuildPolyMeshDetail(&ctx, *out.mesh, chf, cfg.detailSampleDist,
                                                cfg.detailSampleMaxError, *out.detail),
            "cannot build the detail mesh");
    return out;
}

// Detour filters by flags: walkable polygons get area 0 and its flag, the rest none.
void FlagWalkable(rcPolyMesh& polys) {
    for (int i = 0; i < polys.npolys; ++i) {
        // Read before the area is overwritten on the next line, because the flag depends on the
        // old value.
        bool walk = polys.areas[i] == RC_WALKABLE_AREA;
        polys.areas[i] = 0;
        polys.flags[i] = walk ? WalkableFlag : 0;
    }
}

// The pointers are borrowed from the polygon meshes, so p must outlive the use of the result.
// Vertices stay in cells and are scaled by cs and ch, while the agent's height, radius and climb
// are in world units.
dtNavMeshCreateParams ParamsFor(const Polygons& p, const rcConfig& cfg,
                                const NavMeshBuildSettings& settings) {
    dtNavMeshCreateParams params{};
    params.verts = p.mesh->verts;
    params.vertCount = p.mesh->nverts;
    params.polys = p.mesh->polys;
    params.polyAreas = p.mesh->areas;
    params.polyFlags = p.mesh->flags;
    params.polyCount = p.mesh->npolys;
    params.nvp = p.mesh->nvp;
    params.detailMeshes = p.detail->meshes;
    params.detailVerts = p.detail->verts;
    params.detailVertsCount = p.detail->nverts;
    params.detailTris = p.detail->tris;
    params.detailTriCount = p.detail->ntris;
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    rcVcopy(params.bmin, p.mesh->bmin);
    rcVcopy(params.bmax, p.mesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    return params;
}

// Detour allocates the data with its own allocator, so delete would be the wrong way to free it.
struct DtFree {
    void operator()(unsigned char* data) const { dtFree(data); }
};

std::unique_ptr<dtNavMesh, NavMeshDeleter> CreateDetourMesh(dtNavMeshCreateParams params) {
    unsigned char* data = nullptr;
    int size = 0;
    Require(dtCreateNavMeshData(&params, &data, &size), "cannot create the navigation data");
    // Holds the data until init has succeeded. If the allocation or init fails, the exception
    // frees it here; after success the mesh owns it, and keeping it here too would free it twice.
    std::unique_ptr<unsigned char, DtFree> unowned(data);
    std::unique_ptr<dtNavMesh, NavMeshDeleter> mesh(dtAllocNavMesh());
    Require(mesh && !dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA)),
            "cannot initialise the navigation mesh");
    unowned.release(); // the mesh frees it now
    return mesh;
}

// The query keeps a pointer to the mesh, so the mesh must outlive it.
std::unique_ptr<dtNavMeshQuery, NavMeshDeleter> CreateQuery(const dtNavMesh& mesh) {
    std::unique_ptr<dtNavMeshQuery, NavMeshDeleter> query(dtAllocNavMeshQuery());
    Require(query && !dtStatusFailed(query->init(&mesh, MaxSearchNodes)),
            "cannot initialise the navigation query");
    return query;
}

// No search needs a box larger than the mesh's bounds and an agent's height.
float ExtentCap(const rcConfig& cfg, const NavMeshBuildSettings& settings) {
    glm::vec3 lo(cfg.bmin[0], cfg.bmin[1], cfg.bmin[2]), hi(cfg.bmax[0], cfg.bmax[1], cfg.bmax[2]);
    // The diagonal of the bounds plus head room and a margin: bounds of 30 by 0 by 40 and an agent
    // height of 2 give 50 + 2 + 1 = 53.
    return glm::length(hi - lo) + settings.agentHeight + 1.f;
}

} // namespace

BuiltNavMesh BuildNavMesh(const NavMeshBuildSettings& settings) {
    CheckNavMeshBoxes();
    NavMeshSource source = CollectNavMeshSource(settings.agentMaxSlope);
    BuiltNavMesh out;
    // Moved out early so that the return for zero polygons still carries the faces. NavMesh::Build
    // tells by them whether the scene had floor that made no mesh or no floor at all.
    out.walkable = std::move(source.walkable);
    if (out.walkable.empty()) return out;
    // The agent's fit is the clearer error when a tiny cell also makes the grid too large.
    CheckNavMeshResolution(settings, source.cellSize, source.cellHeight);
    CheckNavMeshGrid(source, source.cellSize);
    rcConfig cfg = ConfigFor(settings, source);
    // False turns off Recast's own log and timers; failures are reported through Require.
    rcContext ctx(false);
    Heightfield solid = Rasterize(ctx, cfg, source);
    CompactHeightfield chf = Partition(ctx, cfg, *solid, source, settings.agentHeight);
    Polygons polygons = Polygonize(ctx, cfg, *chf);
    if (polygons.mesh->npolys == 0) return out;
    FlagWalkable(*polygons.mesh);
    auto mesh = CreateDetourMesh(ParamsFor(polygons, cfg, settings));
    out.query = CreateQuery(*mesh);
    // Moving the owner leaves the mesh at the same address, so the query made from it stays valid.
    // Both are stored only after every step that can fail through Require, so no half-built result
    // is returned.
    out.mesh = std::move(mesh);
    out.extentCap = ExtentCap(cfg, settings);
    out.cellHeight = cfg.ch;
    return out;
}

} // namespace Engine
