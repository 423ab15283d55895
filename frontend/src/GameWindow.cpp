/*
 * Owns the window and everything drawn in it, and runs the steps of a frame. Open bakes the font,
 * creates the platform and hands both to the constructor, which builds the texture cache, the
 * painter and the passes on top of them. PumpEvents turns platform events into engine input
 * through the bridge, and Render draws scene, world texts and UI into the framebuffer bound at the
 * time. The camera's default pixel size is kept in step with the drawable size along the way.
 */
#include "frontend/GameWindow.h"

#include "frontend/audio/Sounds.h"
#include "frontend/image/Screenshot.h"
#include "frontend/image/TextureCache.h"
#include "frontend/scene/MainCamera.h"
#include "frontend/scene/ScenePass.h"
#include "frontend/scene/WorldTextPass.h"
#include "frontend/text/FontLocator.h"
#include "frontend/text/GlyphAtlas.h"
#include "frontend/ui/Painter.h"
#include "frontend/ui/UiPass.h"

#include <engine/space/Camera.h>

#include <epoxy/gl.h>

namespace Frontend {

namespace {
// Read before the window opens, so that a missing font is reported before anything flashes up.
std::unique_ptr<Text::GlyphAtlas> BakeFont() {
    return std::make_unique<Text::GlyphAtlas>(Text::GlyphAtlas::FromFile(Text::FindDejaVuSans()));
}
} // namespace

std::unique_ptr<GameWindow> GameWindow::Open(const WindowSettings& settings) {
    auto atlas = BakeFont();
    return std::make_unique<GameWindow>(CreateSdlPlatform(settings), std::move(atlas));
}

// The GL objects need the platform's context, made before them.
GameWindow::GameWindow(std::unique_ptr<Platform> platform, std::unique_ptr<Text::GlyphAtlas> atlas)
    : _platform(std::move(platform)), _atlas(std::move(atlas)), _textures(std::make_unique<Image::TextureCache>()),
      _painter(std::make_unique<Ui::Painter>(*_atlas)), _scene(std::make_unique<Scene::ScenePass>(*_textures)),
      _worldText(std::make_unique<Scene::WorldTextPass>(*_painter)),
      _ui(std::make_unique<Ui::UiPass>(*_painter, *_textures)), _tick(Audio::PressTick()) {
    // Gives the cameras a size before the first PumpEvents.
    SyncScreenSize();
}

// GL objects go while the context that made them is still there.
GameWindow::~GameWindow() {
    // Users go before what they use: the UI and world-text passes hold the painter, and the passes
    // draw with the cached textures.
    _ui.reset();
    _worldText.reset();
    _painter.reset();
    _scene.reset();
    _textures.reset();
    _platform.reset();
}

void GameWindow::SyncScreenSize() { Engine::Camera::DefaultPixelSize(_platform->DrawableSize()); }

std::vector<PlatformEvent> GameWindow::PumpEvents(const std::function<bool(const PlatformEvent&)>& claim) {
    SyncScreenSize();
    std::vector<PlatformEvent> events = _platform->PollEvents();
    for (const PlatformEvent& e : events) {
        // Synced before the claim is asked, so a handler of the resize already finds the new size.
        if (const auto* w = std::get_if<WindowEvent>(&e); w && w->change == WindowChange::Resized) SyncScreenSize();
        // A claimed event never reaches the engine's input, but it stays in the returned list.
        if (claim && claim(e)) continue;
        _bridge.Apply(e, _platform->DrawableSize());
    }
    // Several presses in one pump give a single tick.
    if (_bridge.TakePresses() > 0) _platform->PlaySound(_tick);
    return events;
}

void GameWindow::Render(glm::ivec2 screen) {
    glViewport(0, 0, screen.x, screen.y);
    if (const Engine::Camera* camera = Scene::FindMainCamera()) {
        _scene->Draw(*camera, screen);
        _worldText->Draw(*camera, screen);
    } else {
        // With no camera the scene pass does not run, so the frame is cleared here; otherwise the
        // UI would land on old contents.
        glm::vec4 c = _scene->ClearColor();
        glClearColor(c.x, c.y, c.z, c.w);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    _ui->Draw(screen);
}

void GameWindow::Finish() const { glFinish(); }

Image::Picture GameWindow::Capture(glm::ivec2 target) const { return Image::CaptureFramebuffer(target); }

} // namespace Frontend
