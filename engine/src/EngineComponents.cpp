/*
 * Registers the engine's built-in component types with the shared ComponentRegistry in a single
 * call: camera, colliders, body and navigation first, then render and UI data. It keeps no state
 * of its own; the results live in the registry and in whatever NavMesh::Install sets up.
 */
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

// Render, UI, tween and input data.
#include "engine/Animator.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/Renderer.h"
#include "engine/Text.h"

namespace Engine {

// Run this before anything looks up a built-in component in the registry, since these types are
// not found there until they have been registered.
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
    // NavMesh is not registered as a component type; it has its own setup call, kept next to its
    // three components.
    NavMesh::Install();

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
