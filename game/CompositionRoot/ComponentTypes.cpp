#include "CompositionRoot/ComponentTypes.h"

#include <engine/ComponentRegistry.h>
#include <engine/EngineComponents.h>

namespace CompositionRoot {

void RegisterComponentTypes() {
    Engine::RegisterEngineComponents();
    [[maybe_unused]] auto& registry = Engine::ComponentRegistry::Instance();
}

} // namespace CompositionRoot
