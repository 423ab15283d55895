/*
 * Picks the first active, enabled camera tagged "MainCamera", else the first active, enabled one
 * of any tag, else null.
 */
#include "frontend/scene/MainCamera.h"

#include <engine/core/Runtime.h>
#include <engine/space/Camera.h>

namespace Frontend::Scene {

Engine::Camera* FindMainCamera() {
    Engine::Camera* first = nullptr;
    for (Engine::Camera* camera : Engine::Runtime::FindObjectsOfType<Engine::Camera>()) {
        if (!camera->IsActiveAndEnabled()) continue;
        if (camera->gameObject().Tag() == "MainCamera") return camera;
        if (!first) first = camera;
    }
    return first;
}

} // namespace Frontend::Scene
