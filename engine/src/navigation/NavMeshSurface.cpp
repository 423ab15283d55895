/*
 * Exposes the surface's box and cell dimensions through reflection, accepts only finite positive
 * values in the two cell setters, and calls the navigation mesh's install step when the component
 * awakes.
 */
#include "engine/navigation/NavMeshSurface.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Exceptions.h"
#include "engine/navigation/NavMesh.h"

#include <cmath>

namespace Engine {

void NavMeshSurface::Reflect(TypeBuilder<NavMeshSurface>& t) {
    t.Field("center", &NavMeshSurface::_center)
        .Field("size", &NavMeshSurface::_size)
        .Field("cellSize", &NavMeshSurface::_cellSize)
        .Field("cellHeight", &NavMeshSurface::_cellHeight);
}

void NavMeshSurface::CellSize(float size) {
    // Throws before the assignment, so a refused value leaves the previous cell size in place.
    if (!std::isfinite(size) || size <= 0.f) throw ArgumentException("NavMeshSurface: the cell size must be positive");
    _cellSize = size;
}

void NavMeshSurface::CellHeight(float height) {
    if (!std::isfinite(height) || height <= 0.f)
        throw ArgumentException("NavMeshSurface: the cell height must be positive");
    _cellHeight = height;
}

// A scene with walkable floor gets its mesh built when it has loaded.
void NavMeshSurface::Awake() {
    NavMesh::Install();
}

} // namespace Engine
