#include "CompositionRoot/ComponentTypes.h"

#include <engine/ComponentRegistry.h>

namespace CompositionRoot {

void RegisterComponentTypes() {
    [[maybe_unused]] auto& registry = Engine::ComponentRegistry::Instance();
}

} // namespace CompositionRoot
