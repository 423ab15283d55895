#pragma once
// The navigation mesh of the loaded scene and the queries on it.
//
// The mesh is built from the walkable tops of every active NavMeshSurface box, minus the
// footprint of every active NavMeshObstacle box widened by the agent radius. It is built when
// a scene has loaded and on request (Build); changes to surfaces and obstacles after that
// take effect at the next build. One area ("Walkable", bit 0 of an area mask) exists.
// Heights of points on the mesh are taken from the surface boxes themselves, so agents stand
// exactly on the floor.
#include <glm/vec3.hpp>
#include <limits>
#include <vector>

namespace Engine {

// The bake's agent, shared by every agent (agents do not bake their own size). The resolution
// is the surfaces' (NavMeshSurface::CellSize and CellHeight).
struct NavMeshBuildSettings {
    float agentRadius = 0.5f;   // clearance kept from walls and obstacles
    float agentHeight = 2.f;    // clearance needed below anything overhead
    float agentMaxClimb = 0.4f; // the highest step walked up or down
    float agentMaxSlope = 45.f; // degrees
};

struct NavMeshHit {
    bool hit = false;
    glm::vec3 position{0.f};
    float distance = std::numeric_limits<float>::infinity();
};

enum class NavMeshPathStatus { Complete, Partial, Invalid };

struct NavMeshPath {
    NavMeshPathStatus status = NavMeshPathStatus::Invalid;
    // From the start (on the mesh) to the end, where the path turns.
    std::vector<glm::vec3> corners;
};

class NavMesh {
public:
    static constexpr int AllAreas = -1;
    // How far off the mesh a path's start and end may lie; they are moved to the nearest mesh
    // point within this range, horizontally and vertically.
    static constexpr float PathSnapRange = 20.f;

    static const NavMeshBuildSettings& Settings();
    // Used by the next build; invalid values are refused with ArgumentException.
    static void Settings(const NavMeshBuildSettings& settings);

    // Rebuilds from the current surfaces and obstacles. Returns whether the mesh has any
    // walkable polygon; a failed or empty build leaves no mesh (and logs why when it failed).
    static bool Build();
    static void Clear();
    static bool HasMesh();

    // The nearest mesh point within maxDistance of point.
    static NavMeshHit SamplePosition(const glm::vec3& point, float maxDistance, int areaMask = AllAreas);
    // A path from the mesh point nearest `from` to the mesh point nearest `to`. Partial when
    // `to` cannot be reached: it then ends at the reachable point nearest to it. Returns false
    // (status Invalid, no corners) when there is no mesh near either end.
    static bool CalculatePath(const glm::vec3& from, const glm::vec3& to, int areaMask, NavMeshPath& path);

    // Builds the mesh after every scene load and drops it on runtime reset; runs once.
    static void Install();
};

} // namespace Engine
