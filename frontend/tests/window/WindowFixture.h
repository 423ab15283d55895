#pragma once
// A real window (SDL2 + OpenGL under Xvfb in the test run) over a reset runtime, and what a
// test reads back from it: the rendered frame as a picture, pixels by screen point.
#include "support/RuntimeFixture.h"

#include <frontend/GameWindow.h>

#include <engine/space/Camera.h>

#include <SDL.h>

#include <chrono>
#include <glm/common.hpp>
#include <sstream>
#include <thread>

namespace WindowTest {

class WindowFixture : public TestSupport::RuntimeFixture {
protected:
    static constexpr glm::ivec2 kSize{960, 640};

    void SetUp() override {
        RuntimeFixture::SetUp();
        Frontend::WindowSettings settings;
        settings.size = kSize;
        settings.vsync = false;
        window = Frontend::GameWindow::Open(settings);
    }

    void TearDown() override {
        window.reset();
        RuntimeFixture::TearDown();
    }

    // One frame as the window would show it: events in, drawn, read back, presented.
    Frontend::Image::Picture Shoot() {
        window->PumpEvents();
        window->Render();
        Frontend::Image::Picture picture = window->Capture();
        window->Present();
        return picture;
    }

    // Ticks the engine, pumping the window's events before each frame as the game loop does.
    void Play(int frames) {
        for (int i = 0; i < frames; ++i) {
            window->PumpEvents();
            Tick();
        }
    }

    // Resizes the window as a person dragging its edge would, and pumps its events until the
    // window has the new size (the X server takes a moment).
    ::testing::AssertionResult Resize(glm::ivec2 points) {
        SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), points.x, points.y);
        for (int i = 0; i < 100 && window->ScreenSize() != points; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            window->PumpEvents();
        }
        window->PumpEvents();
        if (window->ScreenSize() == points) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the window stayed " << window->ScreenSize().x << "x"
                                             << window->ScreenSize().y;
    }

    // The pixel at a screen point (pixels from the lower-left corner, as the camera gives them).
    static glm::vec4 PixelAt(const Frontend::Image::Picture& picture, glm::vec2 screen) {
        return picture.At(static_cast<int>(screen.x), picture.size.y - 1 - static_cast<int>(screen.y));
    }

    // Window pixels from the top-left for a screen point, as pointer events carry them.
    glm::vec2 WindowPixels(glm::vec3 screen) const {
        return {screen.x, static_cast<float>(window->ScreenSize().y) - screen.y};
    }

    static ::testing::AssertionResult Near(const glm::vec4& actual, const glm::vec3& expected, float tolerance) {
        glm::vec3 d = glm::abs(glm::vec3(actual) - glm::clamp(expected, 0.f, 1.f));
        if (d.x <= tolerance && d.y <= tolerance && d.z <= tolerance) return ::testing::AssertionSuccess();
        std::ostringstream out;
        out << "pixel (" << actual.x << ", " << actual.y << ", " << actual.z << ") is not within " << tolerance << " of ("
            << expected.x << ", " << expected.y << ", " << expected.z << ")";
        return ::testing::AssertionFailure() << out.str();
    }

    std::unique_ptr<Frontend::GameWindow> window;
};

} // namespace WindowTest
