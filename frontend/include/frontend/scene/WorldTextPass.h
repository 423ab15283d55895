#pragma once
// World texts (TextMesh) drawn over the scene, facing the screen, at their object's projected
// position and at the size they have there: a line is CharacterSize x FontSize / 10 world units
// tall (FontSize 0 counts as 10).
#include "frontend/ui/Painter.h"

namespace Engine {
class Camera;
class TextMesh;
} // namespace Engine

namespace Frontend::Scene {

// The on-screen line height in pixels of a world text seen by the camera, 0 when it is behind it.
float WorldTextPixelHeight(const Engine::TextMesh& text, const Engine::Camera& camera);

class WorldTextPass {
public:
    explicit WorldTextPass(Ui::Painter& painter) : _painter(painter) {}
    void Draw(const Engine::Camera& camera, glm::ivec2 screen);

private:
    Ui::Painter& _painter;
};

} // namespace Frontend::Scene
