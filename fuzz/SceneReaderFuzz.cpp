// The scene and template reader on any bytes, with the game's components and the bundled
// content to refer to: loading never crashes, and every failure is an error of the reading
// rules, never a raw library exception that slipped past them.
#include "FuzzSupport.h"

#include "CompositionRoot/ComponentTypes.h"

#include <engine/content/Assets.h>
#include <engine/content/Prefab.h>
#include <engine/content/SceneManager.h>
#include <engine/core/Application.h>
#include <engine/core/Log.h>
#include <engine/core/Runtime.h>

#include <fstream>

namespace {
namespace fs = std::filesystem;

// A copy of the bundled content, so that references to its templates and settings resolve.
const fs::path& Content() {
    static const fs::path root = [] {
        fs::path p = Fuzz::Scratch("scene") / "content";
        fs::copy(CS_CONTENT_DIR, p, fs::copy_options::recursive);
        return p;
    }();
    return root;
}

void CheckLog(const Engine::CapturingLogSink& log) {
    for (const std::string& error : log.Messages(Engine::LogLevel::Error))
        // Text that does not parse is the file's fault and said so; any other library error is ours.
        if (error.find("[json.exception.") != std::string::npos &&
            error.find("malformed JSON: [json.exception.") == std::string::npos)
            Fuzz::Broken("a JSON library error escaped the reading rules: " + error);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::shared_ptr<Engine::CapturingLogSink> log = [] {
        Engine::Assets::ContentRoot(Content());
        Engine::Application::PersistentDataPath(Fuzz::Scratch("scene") / "data");
        // The game-wide context would start the whole game on every input; the scene alone is the target.
        Engine::SceneManager::ProjectContextPath("scenes/NoProjectContext.json");
        CompositionRoot::RegisterComponentTypes();
        auto sink = std::make_shared<Engine::CapturingLogSink>();
        Engine::Log::AddSink(sink);
        return sink;
    }();
    const std::string text = Fuzz::Text(data, size);
    std::ofstream(Content() / "scenes" / "Fuzz.scene.json", std::ios::binary) << text;
    std::ofstream(Content() / "prefabs" / "Fuzz.json", std::ios::binary) << text;
    Engine::Assets::ClearCache();
    log->Clear();
    if (Engine::SceneManager::LoadScene("Fuzz")) {
        for (int frame = 0; frame < 2; ++frame)
            Engine::Runtime::Tick(1.f / 60.f);
    }
    try {
        Engine::Assets::LoadPrefab("prefabs/Fuzz.json")->Instantiate(nullptr, nullptr);
    } catch (const Engine::ContentException&) {
        // Not a template at all (not JSON, too deep): refused as it is read.
    }
    CheckLog(*log);
    Engine::Runtime::Reset();
    Engine::Application::Reset();
    Engine::Application::PersistentDataPath(Fuzz::Scratch("scene") / "data");
    return 0;
}
