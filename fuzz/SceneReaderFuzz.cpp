// The scene and template reader on any bytes, with the game's components and the bundled
// content to refer to. Read by the object builder itself, every refusal is a ContentException,
// never another exception that slipped past the reading rules; loaded as a scene and copied as a
// template the way the game does, nothing crashes.
#include "FuzzSupport.h"

#include "CompositionRoot/ComponentTypes.h"

#include <engine/content/Assets.h>
#include <engine/content/ObjectBuilder.h>
#include <engine/content/Prefab.h>
#include <engine/content/SceneManager.h>
#include <engine/core/Application.h>
#include <engine/core/Log.h>
#include <engine/core/Runtime.h>

#include <fstream>

namespace {
namespace fs = std::filesystem;
constexpr const char* kScene = "scenes/Fuzz.scene.json";
constexpr const char* kTemplate = "prefabs/Fuzz.json";

// A copy of the bundled content, so that references to its templates and settings resolve.
const fs::path& Content() {
    static const fs::path root = [] {
        fs::path p = Fuzz::Scratch("scene") / "content";
        fs::copy(CS_CONTENT_DIR, p, fs::copy_options::recursive);
        return p;
    }();
    return root;
}

// Objects and fields only, as both loads begin; whatever was built is freed again. The document
// outlives the builder's pending fields, which point into it.
template <class Read, class Create> void Build(const char* what, Read&& read, Create&& create) {
    Engine::ObjectBuilder builder;
    try {
        auto document = read();
        create(builder, document);
        builder.ReadFields();
        builder.Abandon();
    } catch (const Engine::ContentException&) {
        // Refused, naming the file: what the rules are for.
        builder.Abandon();
    } catch (const std::exception& e) {
        Fuzz::Broken(std::string(what) + ": an exception past the reading rules: " + e.what());
    }
}

void ReadDirectly() {
    Build(
        "scene", [] { return Engine::Assets::ReadJson(kScene, Engine::FileKind::Scene); },
        [](Engine::ObjectBuilder& builder, const Engine::Json& json) {
            Engine::JsonObject scene(Engine::JsonValue(json, kScene));
            if (auto objects = scene.Find("objects"))
                for (const Engine::JsonValue& o : objects->Items()) builder.Create(o, nullptr);
            scene.Finish();
        });
    Build(
        "template", [] { return Engine::Assets::LoadPrefab(kTemplate); },
        [](Engine::ObjectBuilder& builder, const Engine::PrefabRef& prefab) {
            builder.Create(Engine::JsonValue(prefab->Description(), prefab->Path()), nullptr);
        });
}

// As the game loads a scene (installers, injection, waking, a frame or two) and copies a template.
void LoadAsTheGameDoes() {
    if (Engine::SceneManager::LoadScene("Fuzz"))
        for (int frame = 0; frame < 2; ++frame) Engine::Runtime::Tick(1.f / 60.f);
    try {
        Engine::Assets::LoadPrefab(kTemplate)->Instantiate(nullptr, nullptr);
    } catch (const Engine::ContentException&) {
        // Not a template at all (not JSON, too deep): refused as it is read.
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = [] {
        Engine::Assets::ContentRoot(Content());
        // The game-wide context would start the whole game on every input; the scene alone is the target.
        Engine::SceneManager::ProjectContextPath("scenes/NoProjectContext.json");
        CompositionRoot::RegisterComponentTypes();
        // The log goes nowhere: the outcome is in the exceptions and the sanitizers.
        return true;
    }();
    (void)ready;
    const std::string text = Fuzz::Text(data, size);
    std::ofstream(Content() / kScene, std::ios::binary) << text;
    std::ofstream(Content() / kTemplate, std::ios::binary) << text;
    Engine::Assets::ClearCache();
    Engine::Application::PersistentDataPath(Fuzz::Scratch("scene") / "data");
    ReadDirectly();
    Engine::Assets::ClearCache();
    LoadAsTheGameDoes();
    Engine::Runtime::Reset();
    Engine::Application::Reset();
    return 0;
}
