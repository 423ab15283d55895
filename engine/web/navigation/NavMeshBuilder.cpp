// The browser build's mesh: the engine collects the scene's faces and obstacles and sets the
// build up as the native build does; the page's Recast runs the steps and its Detour keeps the
// mesh (web/js/navmesh.js).
#include "navigation/NavMeshBuilder.h"

#include "navigation/NavMeshInput.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <string>
#include <type_traits>

// clang-format off
EM_JS(int, cs_nav_build, (const float* verts, int vertCount, const int* tris, const unsigned char* areas,
                          int triCount, const float* obstacleVerts, const int* obstacleSizes,
                          const float* obstacleSpans, int obstacleCount, const float* config), {
    return Module.csNav.build(verts, vertCount, tris, areas, triCount, obstacleVerts, obstacleSizes, obstacleSpans,
                              obstacleCount, config);
});
// Releases what cs_nav_build returned as a positive handle. The dtNavMesh destructor is the
// caller, so the page's mesh lives as long as that C++ object.
EM_JS(void, cs_nav_free_mesh, (int mesh), { Module.csNav.freeMesh(mesh); });
// clang-format on

namespace {

// What the page reports for each failed step (its negative results, from -1 down).
constexpr std::array<const char*, 11> Failures = {"cannot create the heightfield",
                                                  "cannot rasterize the surfaces",
                                                  "cannot compact the heightfield",
                                                  "cannot erode the walkable area",
                                                  "cannot build regions",
                                                  "cannot build contours",
                                                  "cannot build polygons",
                                                  "cannot build the detail mesh",
                                                  "cannot create the navigation data",
                                                  "cannot initialise the navigation mesh",
                                                  "cannot initialise the navigation query"};

constexpr int VertsPerPolygon = 6; // Detour's DT_VERTS_PER_POLYGON
constexpr int MaxSearchNodes = 4096;
// Upper limit on width times depth of the grid, for example 4000 by 4000 cells; exactly this many
// still passes.
constexpr long long MaxCells = 16'000'000;

// The build's numbers, in the order the page reads them.
struct Config {
    float cs, ch, walkableSlopeAngle;
    float walkableHeight, walkableClimb, walkableRadius; // in cells
    float maxEdgeLen, maxSimplificationError, minRegionArea, mergeRegionArea, maxVertsPerPoly;
    float detailSampleDist, detailSampleMaxError;
    float width, height;
    float bmin[3], bmax[3];
    float agentHeight, agentRadius, agentMaxClimb, maxSearchNodes;
};
// 3 + 3 + 5 + 2 + 2 + 6 + 4 floats, going down the struct's lines. A field added, removed or moved
// must be matched in the page's reader; the assert catches a changed size but not a changed order.
constexpr int ConfigFloats = 25;
static_assert(sizeof(Config) == ConfigFloats * sizeof(float) && std::is_standard_layout_v<Config>,
              "the page reads the config as consecutive floats");

// Needs at least one vertex, because the bounds start from the first one, and cell sizes above
// zero, because they are divisors.
Config ConfigFor(const Engine::NavMeshBuildSettings& settings, const Engine::NavMeshSource& source) {
    Config cfg{};
    cfg.cs = source.cellSize;
    cfg.ch = source.cellHeight;
    cfg.walkableSlopeAngle = settings.agentMaxSlope;
    // Height and radius round up and climb rounds down, so whole cells never make the agent
    // smaller or a better climber than asked. With a cell height of 0.2, a height of 1.9 gives
    // 9.5, so 10 cells, and a climb of 0.5 gives 2.5, so 2.
    cfg.walkableHeight = std::ceil(settings.agentHeight / cfg.ch);
    cfg.walkableClimb = std::floor(settings.agentMaxClimb / cfg.ch);
    cfg.walkableRadius = std::ceil(settings.agentRadius / cfg.cs);
    // 12 world units as whole cells, with the fraction dropped: a cell size of 0.7 gives 17.
    cfg.maxEdgeLen = static_cast<float>(static_cast<int>(12.f / cfg.cs));
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = VertsPerPolygon;
    cfg.detailSampleDist = cfg.cs * 6.f;
    cfg.detailSampleMaxError = cfg.ch;
    for (int k = 0; k < 3; ++k)
        cfg.bmin[k] = cfg.bmax[k] = source.verts[static_cast<size_t>(k)];
    for (size_t i = 0; i < source.verts.size(); ++i) {
        int k = static_cast<int>(i % 3);
        cfg.bmin[k] = std::min(cfg.bmin[k], source.verts[i]);
        cfg.bmax[k] = std::max(cfg.bmax[k], source.verts[i]);
    }
    // Adding a half before the cast rounds to the nearest cell: an extent of 10.1 at cell size
    // 0.25 is 40.4, so 40 cells.
    auto cells = [&](int k) { return static_cast<int>((cfg.bmax[k] - cfg.bmin[k]) / cfg.cs + 0.5f); };
    // The grid lies in the x-z plane, so the config's height is the z extent, not the vertical
    // one.
    cfg.width = static_cast<float>(cells(0));
    cfg.height = static_cast<float>(cells(2));
    // One factor is widened first because the product can overflow an int: 70,000 by 70,000 is 4.9
    // billion.
    if (static_cast<long long>(cells(0)) * cells(2) > MaxCells)
        throw Engine::NavMeshBuildError("the walkable area is too large for cell size " +
                                        std::to_string(cfg.cs));
    cfg.agentHeight = settings.agentHeight;
    cfg.agentRadius = settings.agentRadius;
    cfg.agentMaxClimb = settings.agentMaxClimb;
    cfg.maxSearchNodes = MaxSearchNodes;
    return cfg;
}

struct Obstacles {
    std::vector<float> verts;
    std::vector<int> sizes;
    std::vector<float> spans; // minY, maxY of each
};

// Lays the footprints end to end, keeping their order in all three arrays. A four-corner and then
// a three-corner footprint give 21 floats in verts, sizes 4 and 3, and four floats in spans; the
// sizes tell where each outline ends.
Obstacles Flatten(const std::vector<Engine::Footprint>& footprints) {
    Obstacles out;
    for (const Engine::Footprint& f : footprints) {
        out.verts.insert(out.verts.end(), f.verts.begin(), f.verts.end());
        out.sizes.push_back(static_cast<int>(f.verts.size() / 3));
        out.spans.push_back(f.minY);
        out.spans.push_back(f.maxY);
    }
    return out;
}

// No search needs a box larger than the mesh's bounds and an agent's height.
float ExtentCap(const Config& cfg, const Engine::NavMeshBuildSettings& settings) {
    glm::vec3 lo(cfg.bmin[0], cfg.bmin[1], cfg.bmin[2]), hi(cfg.bmax[0], cfg.bmax[1], cfg.bmax[2]);
    // The diagonal of the bounds plus the agent's height and one spare unit. Bounds of 3 by 0 by 4
    // with an agent 2 tall give 5 + 2 + 1 = 8.
    return glm::length(hi - lo) + settings.agentHeight + 1.f;
}

} // namespace

dtNavMesh::~dtNavMesh() {
    cs_nav_free_mesh(_handle);
}

namespace Engine {

void NavMeshDeleter::operator()(dtNavMesh* mesh) const {
    delete mesh;
}
void NavMeshDeleter::operator()(dtNavMeshQuery* query) const {
    delete query;
}

// Has three outcomes: a mesh with its query, a result with neither when nothing is walkable or the
// page returns zero, or a NavMeshBuildError.
BuiltNavMesh BuildNavMesh(const NavMeshBuildSettings& settings) {
    CheckNavMeshBoxes();
    NavMeshSource source = CollectNavMeshSource(settings.agentMaxSlope);
    BuiltNavMesh out;
    // Moved out before any early return, so the caller gets the walkable list even without a mesh;
    // source.walkable must not be read after this.
    out.walkable = std::move(source.walkable);
    if (out.walkable.empty()) return out;
    // The agent's fit is the clearer error when a tiny cell also makes the grid too large.
    CheckNavMeshResolution(settings, source.cellSize, source.cellHeight);
    CheckNavMeshGrid(source, source.cellSize);
    Config cfg = ConfigFor(settings, source);
    Obstacles obstacles = Flatten(source.obstacles);
    // The page gets raw pointers into these vectors and cfg, which are destroyed when this
    // function returns, so it must copy whatever it keeps.
    int handle = cs_nav_build(source.verts.data(), source.VertexCount(), source.tris.data(),
                              source.areas.data(), source.TriangleCount(), obstacles.verts.data(),
                              obstacles.sizes.data(), obstacles.spans.data(),
                              static_cast<int>(obstacles.sizes.size()), reinterpret_cast<const float*>(&cfg));
    if (handle < 0) {
        // Maps -1 to the first message and -11 to the last; -12 and below fall outside the table
        // and get the general text.
        size_t step = static_cast<size_t>(-handle - 1);
        throw NavMeshBuildError(step < Failures.size() ? Failures[step] : "the page's navigation failed");
    }
    if (handle == 0) return out;
    // Mesh and query share one handle, and destroying the mesh frees it on the page, so the query
    // is of no use after its mesh is gone.
    out.mesh.reset(new dtNavMesh(handle));
    out.query.reset(new dtNavMeshQuery(handle));
    out.extentCap = ExtentCap(cfg, settings);
    out.cellHeight = cfg.ch;
    return out;
}

} // namespace Engine
