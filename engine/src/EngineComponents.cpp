#include "engine/EngineComponents.h"

#include "engine/Camera.h"
#include "engine/ComponentRegistry.h"

namespace Engine {

void RegisterEngineComponents() {
    auto& registry = ComponentRegistry::Instance();
    registry.Register<Camera>();
}

} // namespace Engine
