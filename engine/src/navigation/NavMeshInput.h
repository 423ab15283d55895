#pragma once
// What Recast is given is checked first (internal to the engine): it trusts its input, and a
// box of a designer's with a zero, huge or far-away size would overflow its grid.
#include "engine/navigation/NavMesh.h"
#include "navigation/NavMeshSource.h"

namespace Engine {

// The half-width of the world a navigation box may reach, in metres.
inline constexpr float kNavWorldExtent = 10000.f;
// Cells the build may cover, columns times rows.
inline constexpr double kNavMaxCells = 16'000'000;

// Every active surface and obstacle: finite centre and size, a surface's width and depth
// positive, no size below zero, and every corner inside the world. Throws NavMeshBuildError
// naming the object.
void CheckNavMeshBoxes();

// The grid over the source's bounds at this cell size, before Recast computes it in ints.
// Throws NavMeshBuildError.
void CheckNavMeshGrid(const NavMeshSource& source, float cellSize);

// The surfaces' cell size and height positive, and the agent in cells of them: Recast keeps its
// radius and height in a byte. Throws NavMeshBuildError.
void CheckNavMeshResolution(const NavMeshBuildSettings& settings, float cellSize, float cellHeight);

} // namespace Engine
