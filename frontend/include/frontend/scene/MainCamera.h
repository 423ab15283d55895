#pragma once
// The camera the window shows: the active camera on an object tagged "MainCamera", else the
// first active camera; null when the scene has none.
namespace Engine {
class Camera;
}

namespace Frontend::Scene {

Engine::Camera* FindMainCamera();

} // namespace Frontend::Scene
