#include "engine/EngineComponents.h"

#include "engine/ComponentRegistry.h"

// Render, UI, tween and input data.
#include "engine/Animator.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/Renderer.h"
#include "engine/Text.h"

namespace Engine {

void RegisterEngineComponents() {
    [[maybe_unused]] auto& registry = ComponentRegistry::Instance();

    // ---- Render and UI data ------------------------------------------------------------------
    registry.Register<Renderer>();
    registry.Register<MeshRenderer>();
    registry.Register<SkinnedMeshRenderer>();
    registry.Register<Animator>();
    registry.Register<Canvas>();
    registry.Register<RectTransform>();
    registry.Register<Image>();
    registry.Register<CanvasGroup>();
    registry.Register<Text>();
    registry.Register<TextMesh>();
    // ---- end of render and UI data -----------------------------------------------------------
}

} // namespace Engine
