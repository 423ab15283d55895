/*
 * Draws the scene's text meshes as glyphs on the screen, scaled to their size in the world.
 * Between the painter's Begin and End, Draw gets each active, non-empty text's height from
 * WorldTextPixelHeight and lays it out at its projected position; a height of zero means it is
 * skipped.
 */
#include "frontend/scene/WorldTextPass.h"

#include <engine/core/GameObject.h>
#include <engine/core/Runtime.h>
#include <engine/space/Camera.h>
#include <engine/ui/TextMesh.h>

#include <cmath>
#include <glm/trigonometric.hpp>

namespace Frontend::Scene {

float WorldTextPixelHeight(const Engine::TextMesh& text, const Engine::Camera& camera) {
    glm::vec3 screen = camera.WorldToScreenPoint(text.transform().Position());
    if (screen.z <= camera.NearClipPlane()) return 0.f;
    float fontSize = text.FontSize() > 0 ? static_cast<float>(text.FontSize()) : 10.f;
    // A font size of 10 makes the character size the height in units, and a size of 0 counts as
    // 10.
    float worldHeight = text.CharacterSize() * fontSize / 10.f;
    // Screen height over the world height in view: 600 pixels at orthographic size 5 give 60 per
    // unit. In perspective that view height grows with the depth, screen.z.
    float pixelsPerUnit =
        camera.Orthographic()
            ? static_cast<float>(camera.PixelHeight()) / (2.f * std::abs(camera.OrthographicSize()))
            : static_cast<float>(camera.PixelHeight()) / (2.f * screen.z * std::tan(glm::radians(camera.FieldOfView()) * 0.5f));
    return worldHeight * pixelsPerUnit;
}

void WorldTextPass::Draw(const Engine::Camera& camera, glm::ivec2 screen) {
    _painter.Begin(screen);
    for (const Engine::TextMesh* text : Engine::Runtime::FindObjectsOfType<Engine::TextMesh>()) {
        if (!text->IsActiveAndEnabled() || text->GetText().empty()) continue;
        float height = WorldTextPixelHeight(*text, camera);
        if (height <= 0.f) continue;
        glm::vec3 at = camera.WorldToScreenPoint(text->transform().Position());
        Engine::Rect point{{at.x, at.y}, {0.f, 0.f}};
        _painter.Glyphs(Text::LayOut(_painter.Atlas(), text->GetText(), height, point, text->Anchor(), text->Alignment()),
                        text->Color());
    }
    _painter.End();
}

} // namespace Frontend::Scene
