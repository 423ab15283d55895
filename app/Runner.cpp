#include "Runner.h"

#include "AutoPlayer.h"
#include "CompositionRoot/BindingIds.h"
#include "CompositionRoot/ComponentTypes.h"
#include "RunStatistics.h"
#include "UiDump.h"

#include <engine/core/Application.h>
#include <engine/content/Assets.h>
#include <engine/content/Json.h>
#include <engine/core/Log.h>
#include <engine/core/Random.h>
#include <engine/core/Runtime.h>
#include <engine/content/SceneManager.h>
#include <engine/flow/MessageBroker.h>
#include <engine/flow/Time.h>

#include <cmath>
#include <iostream>

namespace App {

namespace {
constexpr float kFrameTime = 1.f / 60.f;
constexpr const char* kFirstScene = "Bootstrap";

bool IsContentFolder(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::is_regular_file(p / "scenes" / "Bootstrap.scene.json", ec);
}
} // namespace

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
    auto console = std::make_shared<Engine::ConsoleLogSink>();
    Engine::Log::AddSink(console);
    // On every way out: objects, routines and services go while the log still reaches the console.
    struct Teardown {
        std::shared_ptr<Engine::ConsoleLogSink> sink;
        ~Teardown() {
            Engine::Runtime::Reset();
            Engine::Log::RemoveSink(sink);
        }
    } teardown{console};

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
    if (!options.headless)
        std::cerr << "comfort-station: the window front end is not built yet; running headless\n";

    Engine::Assets::ContentRoot(content);
    if (options.dataDir) Engine::Application::PersistentDataPath(*options.dataDir);
    if (options.seed) Engine::Random::Seed(*options.seed);
    CompositionRoot::RegisterComponentTypes();

    if (!Engine::SceneManager::LoadScene(kFirstScene)) {
        std::cerr << "comfort-station: cannot load the first scene; see the log above\n";
        return 2;
    }

    RunStatistics statistics;
    if (auto* broker = Engine::SceneManager::ProjectContainer().TryResolve<Engine::MessageBroker>(CompositionRoot::BindingIds::General))
        statistics.Subscribe(*broker);

    std::optional<AutoPlayer> player;
    if (options.autoplay) player.emplace();

    auto frames = static_cast<long long>(std::llround(options.seconds / kFrameTime));
    long long ran = 0;
    for (; ran < frames && !Engine::Application::IsQuitRequested(); ++ran) {
        // Between frames, where a front end feeds what the player did.
        if (player) player->Step();
        Engine::Runtime::Tick(kFrameTime);
        if (options.summary) statistics.CountNewCustomers();
    }

    if (options.summary) {
        Engine::OrderedJson summary;
        summary["activeScene"] = Engine::SceneManager::GetActiveScene().Name();
        summary["frames"] = ran;
        summary["gameSeconds"] = Engine::Time::TotalTime();
        statistics.WriteTo(summary);
        std::cout << summary.dump() << std::endl;
    }
    if (options.dumpUi) {
        std::string reason;
        if (!WriteUiDump(*options.dumpUi, reason)) {
            std::cerr << "comfort-station: cannot write the UI dump " << *options.dumpUi << ": " << reason << "\n";
            return 2;
        }
    }
    return 0;
}

} // namespace App
