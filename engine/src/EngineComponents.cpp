#include "engine/EngineComponents.h"

#include "engine/ComponentRegistry.h"

// Render, UI, tween and input data.
#include "engine/Animator.h"
#include "engine/Renderer.h"

namespace Engine {

void RegisterEngineComponents() {
    [[maybe_unused]] auto& registry = ComponentRegistry::Instance();

    // ---- Render and UI data ------------------------------------------------------------------
    registry.Register<Renderer>();
    registry.Register<MeshRenderer>();
    registry.Register<SkinnedMeshRenderer>();
    registry.Register<Animator>();
    // ---- end of render and UI data -----------------------------------------------------------
}

} // namespace Engine
