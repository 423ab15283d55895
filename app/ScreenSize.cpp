/*
 * The camera is looked up afresh on each call, so a scene change shows at once; a scene without a
 * container gets the default.
 */
#include "ScreenSize.h"

#include <engine/content/SceneManager.h>
#include <engine/flow/DiContainer.h>
#include <engine/space/Camera.h>

namespace App {

glm::ivec2 ScreenSize() {
    Engine::DiContainer* level = Engine::SceneManager::GetActiveScene().Container();
    if (const auto* camera = level ? level->TryResolve<Engine::Camera>() : nullptr)
        return camera->PixelSize();
    return Engine::Camera::DefaultPixelSize();
}

} // namespace App
