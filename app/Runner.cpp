#include "Runner.h"

#include "AutoPlayer.h"
#include "CompositionRoot/BindingIds.h"
#include "CompositionRoot/ComponentTypes.h"
#include "Hash64.h"
#include "PlayControl.h"
#include "PlayerServices.h"
#include "ReplaySession.h"
#include "RunStatistics.h"
#include "StateHash.h"
#include "StepLoop.h"
#include "UiDump.h"
#include "WindowServices.h"
#include "WindowMode.h"

#include <engine/core/Application.h>
#include <engine/core/DataFolderLock.h>
#include <engine/content/Assets.h>
#include <engine/content/Json.h>
#include <engine/core/Log.h>
#include <engine/core/Random.h>
#include <engine/core/Runtime.h>
#include <engine/content/SceneManager.h>
#include <engine/flow/MessageBroker.h>
#include <engine/flow/Time.h>
#include <engine/ui/Canvas.h>

#include <cmath>
#include <cstdio>
#include <iostream>

namespace App {

namespace {
constexpr float kFrameTime = StepLoop::kStepSeconds;
constexpr const char* kFirstScene = "Bootstrap";

bool IsContentFolder(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::is_regular_file(p / "scenes" / "Bootstrap.scene.json", ec);
}
// On the way out of a run stopped by an exception: the state may be too broken to hash.
void KeepRecordingOnError(ReplaySession& session, long long steps) {
    uint64_t stateHash = 0;
    try {
        stateHash = StateHash();
    } catch (const std::exception& e) {
        std::cerr << "comfort-station: cannot hash the state for the replay: " << e.what() << "\n";
    }
    session.KeepRecording(steps, stateHash);
}
} // namespace

std::optional<std::pair<int, int>> ParseWindowSize(const std::string& text) {
    int w = 0, h = 0;
    char x = 0, extra = 0;
    if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X')) return std::nullopt;
    if (w < 64 || h < 64 || w > 16384 || h > 16384) return std::nullopt;
    return std::make_pair(w, h);
}

std::optional<std::filesystem::path> FindContent(const std::filesystem::path& executable) {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::weakly_canonical(executable, ec);
    std::vector<std::filesystem::path> candidates;
    if (!ec) {
        std::filesystem::path dir = exe.parent_path();
        candidates.push_back(dir / "content");
        candidates.push_back(dir / ".." / "share" / "comfort-station" / "content");
        // build/release/comfort-station -> the source tree's content/
        for (std::filesystem::path p = dir; !p.empty() && p != p.root_path(); p = p.parent_path())
            candidates.push_back(p / "content");
    }
    candidates.push_back(CS_CONTENT_DIR);
    for (const auto& c : candidates)
        if (IsContentFolder(c)) return std::filesystem::weakly_canonical(c, ec);
    return std::nullopt;
}

int Run(const RunnerOptions& options, const std::filesystem::path& executable) {
    // Both outlive the teardown below, which still writes saves into a replay's data folder; the
    // session's recorder listens to the control until it goes.
    PlayControl control;
    ReplaySession session;
    auto console = std::make_shared<Engine::ConsoleLogSink>();
    Engine::Log::AddSink(console);
    // On every way out: objects, routines and services go while the log still reaches the console.
    struct Teardown {
        std::shared_ptr<Engine::ConsoleLogSink> sink;
        // Held until the last save of the teardown is written.
        std::optional<Engine::DataFolderLock> dataFolder;
        ~Teardown() {
            Engine::Runtime::Reset();
            Engine::Log::RemoveSink(sink);
        }
    } teardown{console, std::nullopt};

    std::filesystem::path content;
    if (options.contentDir) {
        content = *options.contentDir;
        if (!IsContentFolder(content)) {
            std::cerr << "comfort-station: " << content << " is not a content folder (no scenes/Bootstrap.scene.json)\n";
            return 2;
        }
    } else if (auto found = FindContent(executable)) {
        content = *found;
    } else {
        std::cerr << "comfort-station: cannot find the content folder; pass --content DIR\n";
        return 2;
    }
    // The window first, so that the level is laid out for its screen from the first frame.
    std::unique_ptr<WindowMode> window;
    std::string whyNoWindow;
    if (!options.headless) window = WindowMode::Open(options, whyNoWindow, &control);
    if (!window && options.screenshot) {
        std::cerr << "comfort-station: --screenshot needs a window: "
                  << (options.headless ? "not with --headless" : whyNoWindow) << "\n";
        return 2;
    }
    if (!options.headless && !window) std::cerr << "comfort-station: no window (" << whyNoWindow << "); running headless\n";

    Engine::Assets::ContentRoot(content);
    if (options.dataDir) {
        // An empty name would put the saves at the root of the file system.
        if (options.dataDir->empty()) {
            std::cerr << "comfort-station: --data-dir needs a folder name\n";
            return 2;
        }
        Engine::Application::PersistentDataPath(*options.dataDir);
    }
    if (auto refused = session.ChooseDataFolder(options)) return *refused;
    auto folder = Engine::DataFolderLock::Acquire(Engine::Application::PersistentDataPath());
    if (!folder.lock) {
        std::cerr << "comfort-station: the data folder " << Engine::Application::PersistentDataPath()
                  << " is " << (folder.inUse ? folder.reason : "unusable: " + folder.reason) << "\n";
        return 2;
    }
    teardown.dataFolder = std::move(folder.lock);
    if (options.seed) Engine::Random::Seed(*options.seed);
    if (auto refused = session.Begin(options, content, control)) return *refused;
    control.Speed(options.speed.value_or(1));
    CompositionRoot::RegisterComponentTypes();

    if (!Engine::SceneManager::LoadScene(kFirstScene)) {
        std::cerr << "comfort-station: cannot load the first scene; see the log above\n";
        return 2;
    }
    // A fault found while starting (a save that may not be overwritten) ends the run before play.
    if (Engine::Application::ExitCode() != 0) {
        session.KeepRecording(0, StateHash());
        return Engine::Application::ExitCode();
    }

    RunStatistics statistics;
    PlayerServices services(control, options.presentation || window);
    std::unique_ptr<WindowServices> windowServices;
    if (window) windowServices = std::make_unique<WindowServices>(*window, services, control, content);
    auto* broker =
        Engine::SceneManager::ProjectContainer().TryResolve<Engine::MessageBroker>(CompositionRoot::BindingIds::General);
    if (options.summary && broker) statistics.Subscribe(*broker);
    if (broker) {
        services.Subscribe(*broker);
        if (windowServices) windowServices->Subscribe(*broker, options.openStatistics);
    }
    // A replay's presses leave their ripples where the window's would, on the screen shown now.
    session.OnReplayedPress([&services](glm::vec2 at, glm::ivec2 recorded) {
        services.Pressed(at * Engine::Canvas::ScreenSize() / glm::vec2(recorded));
    });
    // A window starts at the player's own speed unless the run names one (--speed 1 included).
    if (window && !options.speed) control.Speed(services.Settings().speed);

    // The player taps the touchscreen headless; in a window it clicks through the window's events.
    std::unique_ptr<TapHand> windowHand = window ? window->Hand() : nullptr;
    std::optional<AutoPlayer> player;
    if (options.autoplay && windowHand) player.emplace(*windowHand);
    else if (options.autoplay) player.emplace();

    const long long steps = session.Steps(std::llround(options.seconds / kFrameTime));
    long long completed = 0;
    auto afterStep = [&](long long run) {
        completed = run;
        services.AfterStep();
        if (options.afterStep) options.afterStep(run);
    };
    long long ran = 0;
    // Whatever ends the run, the recording keeps the steps run to that point.
    try {
        if (window) {
            window->InputsAtEachStep([&](long long run) { session.Inputs(run); });
            window->BeforeEachStep([&] {
                if (player) player->Step();
            });
            if (session.Replaying()) window->StepLimit(steps);
            long long stepped = 0;
            ran = window->Run([&] { afterStep(++stepped); });
        } else {
            StepLoop loop(control, {[&](long long run) { session.Inputs(run); },
                                    [&] {
                                        if (player) player->Step();
                                    },
                                    afterStep, nullptr});
            // Headless, nothing resumes a paused game but a replay's next input.
            while (loop.Steps() < steps && !Engine::Application::IsQuitRequested())
                if (loop.Frame(1, steps) == 0 && control.IsPaused()) break;
            ran = loop.Steps();
        }
    } catch (...) {
        KeepRecordingOnError(session, completed);
        throw;
    }
    const uint64_t stateHash = StateHash();
    services.Finish();
    if (Engine::Application::ExitCode() != 0) {
        session.KeepRecording(ran, stateHash);
        return Engine::Application::ExitCode();
    }

    if (options.summary) {
        Engine::OrderedJson summary;
        summary["activeScene"] = Engine::SceneManager::GetActiveScene().Name();
        summary["frames"] = ran;
        summary["gameSeconds"] = Engine::Time::TotalTime();
        statistics.WriteTo(summary);
        summary["stateHash"] = HexDigits(stateHash);
        std::cout << summary.dump() << std::endl;
    }
    const int ended = session.End(ran, stateHash);
    if (options.dumpUi) {
        std::string reason;
        if (!WriteUiDump(*options.dumpUi, reason)) {
            std::cerr << "comfort-station: cannot write the UI dump " << *options.dumpUi << ": " << reason << "\n";
            return 2;
        }
    }
    if (window && options.screenshot && !window->ScreenshotWritten()) return 1;
    return ended;
}

} // namespace App
