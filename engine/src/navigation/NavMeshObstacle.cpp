/*
 * Exposes the obstacle box's centre and size as named fields through reflection.
 */
#include "engine/navigation/NavMeshObstacle.h"

#include "engine/content/ComponentRegistry.h"

namespace Engine {

void NavMeshObstacle::Reflect(TypeBuilder<NavMeshObstacle>& t) {
    t.Field("center", &NavMeshObstacle::_center).Field("size", &NavMeshObstacle::_size);
}

} // namespace Engine
