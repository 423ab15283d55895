#include "engine/navigation/NavMeshSurface.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/navigation/NavMesh.h"

namespace Engine {

void NavMeshSurface::Reflect(TypeBuilder<NavMeshSurface>& t) {
    t.Field("center", &NavMeshSurface::_center).Field("size", &NavMeshSurface::_size);
}

// A scene with walkable floor gets its mesh built when it has loaded.
void NavMeshSurface::Awake() {
    NavMesh::Install();
}

} // namespace Engine
