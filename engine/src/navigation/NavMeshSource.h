#pragma once
// What the navigation mesh is built from: the faces of the scene's surface boxes and the
// footprints of its obstacle boxes, in world space (internal to the engine).
#include <glm/vec3.hpp>
#include <vector>

namespace Engine {

struct Triangle {
    glm::vec3 a, b, c;
};

// An obstacle's footprint (the convex hull of its corners seen from above) and its height span.
struct Footprint {
    std::vector<float> verts; // x, y, z per vertex; y unused
    float minY, maxY;
};

struct NavMeshSource {
    // Every face of every enabled surface, so that box sides shape the heightfield too; a face
    // is walkable (Recast's walkable area) when it looks up steeply enough.
    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    std::vector<Triangle> walkable; // the walkable faces again, for exact heights
    // The finest resolution any enabled surface asks for.
    float cellSize = 0.f;
    float cellHeight = 0.f;
    // Every enabled obstacle with a footprint of at least a triangle.
    std::vector<Footprint> obstacles;

    int VertexCount() const { return static_cast<int>(verts.size() / 3); }
    int TriangleCount() const { return static_cast<int>(areas.size()); }
};

// The active surfaces and obstacles of the scene; faces up to maxSlopeDegrees are walkable.
NavMeshSource CollectNavMeshSource(float maxSlopeDegrees);

} // namespace Engine
