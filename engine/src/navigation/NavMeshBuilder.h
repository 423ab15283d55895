#pragma once
// Runs Recast over the scene's boxes and hands the polygons to Detour (internal to the engine).
#include "engine/navigation/NavMesh.h"
#include "navigation/NavMeshSource.h"

#include <memory>
#include <stdexcept>

class dtNavMesh;
class dtNavMeshQuery;

namespace Engine {

struct NavMeshDeleter {
    void operator()(dtNavMesh* mesh) const;
    void operator()(dtNavMeshQuery* query) const;
};

struct BuiltNavMesh {
    // Null when nothing is walkable. The query is declared after the mesh: it is freed first.
    std::unique_ptr<dtNavMesh, NavMeshDeleter> mesh;
    std::unique_ptr<dtNavMeshQuery, NavMeshDeleter> query;
    std::vector<Triangle> walkable; // the surfaces' walkable faces, for exact heights
    float extentCap = 0.f;          // no search needs a box larger than the mesh's bounds
    float cellHeight = 0.f;         // the vertical resolution it was built at
};

// A build step that failed; what() names it.
class NavMeshBuildError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Builds from the scene's active surfaces and obstacles. Throws NavMeshBuildError.
BuiltNavMesh BuildNavMesh(const NavMeshBuildSettings& settings);

} // namespace Engine
