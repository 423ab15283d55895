#pragma once
// The window front end as a whole: the platform's window, the scene and UI passes and the input
// bridge. Each frame the owner pumps events (input goes to the engine's devices), ticks the
// engine, renders and presents. It reads the engine's render and UI data and writes its input
// devices, nothing else.
#include "frontend/image/Picture.h"
#include "frontend/input/InputBridge.h"
#include "frontend/platform/Platform.h"

#include <functional>
#include <memory>
#include <vector>

namespace Frontend {

namespace Image {
class TextureCache;
}
namespace Text {
class GlyphAtlas;
}
namespace Ui {
class Painter;
class UiPass;
} // namespace Ui
namespace Scene {
class ScenePass;
class WorldTextPass;
} // namespace Scene

class GameWindow {
public:
    // Finds the font and opens the platform's window; throws Text::FontMissing, PlatformError.
    static std::unique_ptr<GameWindow> Open(const WindowSettings& settings);
    GameWindow(std::unique_ptr<Platform> platform, std::unique_ptr<Text::GlyphAtlas> atlas);
    ~GameWindow();

    Platform& GetPlatform() { return *_platform; }
    Input::InputBridge& Bridge() { return _bridge; }
    glm::ivec2 ScreenSize() const { return _platform->DrawableSize(); }

    // Reads the window's events: pointer, finger and key events go to the engine's devices at
    // once, except those the owner claims for itself; all events are returned so that the owner
    // can act on keys and window changes.
    std::vector<PlatformEvent> PumpEvents(const std::function<bool(const PlatformEvent&)>& claim = {});
    // Tells the engine the screen's pixel size (cameras, canvases); PumpEvents does it too.
    void SyncScreenSize();
    // Draws the scene through its main camera, world texts and the UI into the bound framebuffer,
    // which is the window's unless an offscreen target is bound (then pass its size).
    void Render() { Render(ScreenSize()); }
    void Render(glm::ivec2 target);
    // The frame just rendered, before Present.
    Image::Picture Capture() const { return Capture(ScreenSize()); }
    Image::Picture Capture(glm::ivec2 target) const;
    void Present() { _platform->SwapBuffers(); }
    // Waits until the frame is drawn (benchmarks time whole frames).
    void Finish() const;

    const Scene::ScenePass& Scene() const { return *_scene; }
    const Ui::UiPass& Ui() const { return *_ui; }

private:
    std::unique_ptr<Platform> _platform;
    std::unique_ptr<Text::GlyphAtlas> _atlas;
    std::unique_ptr<Image::TextureCache> _textures;
    std::unique_ptr<Ui::Painter> _painter;
    std::unique_ptr<Scene::ScenePass> _scene;
    std::unique_ptr<Scene::WorldTextPass> _worldText;
    std::unique_ptr<Ui::UiPass> _ui;
    Input::InputBridge _bridge;
    std::vector<float> _tick;
};

} // namespace Frontend
