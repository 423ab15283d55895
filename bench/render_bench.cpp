// What the window front end costs per frame: the first level with 200 customers, drawn (scene,
// world texts and UI) into an offscreen target through OpenGL, to the end of the frame. The
// customers are built by the level's own builder from its templates and stand spread over the
// floor; the simulation is not stepped meanwhile, since the level's queue has places for a few
// and a customer without one leaves at its first frame.
// Without a display it draws through SDL's offscreen driver. Time is wall time per frame; CPU is
// the process's CPU time per frame, all threads, which includes a software rasteriser's work.
#include "CompositionRoot/ComponentTypes.h"
#include "CompositionRoot/Factories/ObjectsFactory.h"
#include "CompositionRoot/Settings/ActorsSettings.h"
#include "Model/Actors/Builders/CustomerBuilder.h"
#include "Model/Actors/Customer.h"
#include "Model/Actors/CustomerSpawner.h"

#include <benchmark/benchmark.h>
#include <engine/content/Assets.h>
#include <engine/content/SceneManager.h>
#include <engine/core/Application.h>
#include <engine/space/Camera.h>
#include <engine/core/Runtime.h>
#include <engine/flow/DiContainer.h>
#include <engine/navigation/NavMeshAgent.h>
#include <frontend/GameWindow.h>
#include <frontend/gl/GlFramebuffer.h>
#include <frontend/scene/ScenePass.h>

#include <cstdlib>
#include <filesystem>

namespace {
constexpr float kStep = 1.f / 60.f;
constexpr int kCustomers = 200;

// The first level as the game starts it, with the customers spread over its floor, not yet
// started.
bool LoadFirstLevelWithCustomers() {
    Engine::Assets::ContentRoot(CS_CONTENT_DIR);
    Engine::Application::PersistentDataPath(std::filesystem::temp_directory_path() / "comfort-station-render-bench");
    CompositionRoot::RegisterComponentTypes();
    if (!Engine::SceneManager::LoadScene("Bootstrap")) return false;
    for (int i = 0; i < 20 && Engine::SceneManager::GetActiveScene().Name() != "Level1"; ++i)
        Engine::Runtime::Tick(kStep);
    auto* spawner = Engine::Runtime::FindObjectOfType<Model::Actors::CustomerSpawner>();
    Engine::DiContainer* level = Engine::SceneManager::GetActiveScene().Container();
    if (!spawner || !level) return false;
    auto& factory = level->Resolve<CompositionRoot::Factories::ObjectsFactory>();
    const auto& actors = level->Resolve<const CompositionRoot::Settings::ActorsSettings>();
    for (int i = 0; i < kCustomers; ++i) {
        Model::Actors::Builders::CommonCustomerBuilder builder(factory, actors);
        if (auto* customer = spawner->BuildCustomerAtPosition(builder))
            if (auto* agent = customer->GetComponent<Engine::NavMeshAgent>())
                agent->Warp({-9.f + static_cast<float>(i % 20), 0.f, -9.f + static_cast<float>(i / 20) * 1.8f});
    }
    return Engine::Runtime::FindObjectsOfType<Model::Actors::Customer>().size() >= kCustomers;
}

void BM_RenderFirstLevel(benchmark::State& state) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Engine::Runtime::Reset();
    if (!LoadFirstLevelWithCustomers()) {
        state.SkipWithError("the first level did not load");
        return;
    }
    const glm::ivec2 size(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    Frontend::WindowSettings settings;
    settings.size = {256, 256};
    settings.hidden = true;
    settings.vsync = false;
    std::unique_ptr<Frontend::GameWindow> window;
    try {
        window = Frontend::GameWindow::Open(settings);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    {
        // The target goes before the window and its GL context.
        Frontend::Gl::GlFramebuffer target(size);
        target.Bind();
        Engine::Camera::DefaultPixelSize(size);
        for (auto _ : state) {
            window->Render(size);
            window->Finish();
        }
        state.counters["drawn"] = window->Scene().DrawnCount();
        Frontend::Gl::GlFramebuffer::Unbind();
    }
    window.reset();
    Engine::Runtime::Reset();
}
BENCHMARK(BM_RenderFirstLevel)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();
} // namespace
