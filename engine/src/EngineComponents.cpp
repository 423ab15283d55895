#include "engine/EngineComponents.h"

#include "engine/ComponentRegistry.h"

namespace Engine {

void RegisterEngineComponents() {
    [[maybe_unused]] auto& registry = ComponentRegistry::Instance();
}

} // namespace Engine
