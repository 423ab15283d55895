/*
 * Fills the shared ComponentRegistry with the engine's built-in component types and installs the
 * NavMesh. Space and navigation types come first, then render and UI data, lights included.
 * Nothing is returned or kept here: later lookups by name or C++ type read the registry directly.
 */
#include "engine/content/EngineComponents.h"

#include "engine/space/BoxCollider.h"
#include "engine/space/Camera.h"
#include "engine/space/CapsuleCollider.h"
#include "engine/space/Collider.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/space/Rigidbody.h"
#include "engine/space/SphereCollider.h"

// Render, UI, tween and input data.
#include "engine/render/Animator.h"
#include "engine/render/Light.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"

namespace Engine {

// Call this before looking up built-in types, because ComponentRegistry::Find returns null for a
// type not yet registered. A new built-in component needs its own Register line here as well as
// its include.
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
    // A setup step of its own, not a registration; dropping it would leave the navigation
    // components registered but the NavMesh not installed by this function.
    NavMesh::Install();

    // ---- Render and UI data ------------------------------------------------------------------
    registry.Register<Renderer>();
    registry.Register<MeshRenderer>();
    registry.Register<SkinnedMeshRenderer>();
    registry.Register<Animator>();
    registry.Register<Light>();
    registry.Register<Canvas>();
    registry.Register<RectTransform>();
    registry.Register<Image>();
    registry.Register<CanvasGroup>();
    registry.Register<Text>();
    registry.Register<TextMesh>();
    // ---- end of render and UI data -----------------------------------------------------------
}

} // namespace Engine
