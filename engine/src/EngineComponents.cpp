#include "engine/EngineComponents.h"

#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/CapsuleCollider.h"
#include "engine/ComponentRegistry.h"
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
}

} // namespace Engine
