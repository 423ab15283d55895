#include "engine/EngineComponents.h"

#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/CapsuleCollider.h"
#include "engine/Collider.h"
#include "engine/ComponentRegistry.h"
#include "engine/NavMesh.h"
#include "engine/NavMeshAgent.h"
#include "engine/NavMeshObstacle.h"
#include "engine/NavMeshSurface.h"
#include "engine/Rigidbody.h"
#include "engine/SphereCollider.h"

namespace Engine {

void RegisterEngineComponents() {
    auto& registry = ComponentRegistry::Instance();
    registry.Register<Camera>();
    registry.Register<Collider>();
    registry.Register<BoxCollider>();
    registry.Register<SphereCollider>();
    registry.Register<CapsuleCollider>();
    registry.Register<Rigidbody>();
    registry.Register<NavMeshSurface>();
    registry.Register<NavMeshObstacle>();
    registry.Register<NavMeshAgent>();
    NavMesh::Install();
}

} // namespace Engine
