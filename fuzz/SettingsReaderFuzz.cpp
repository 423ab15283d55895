// The settings reader on any bytes in a content file, read as every kind of settings asset and
// as the engine's own assets (material, animator, input): each either reads or is refused with a
// ContentException naming the file; no other exception and no crash.
#include "FuzzSupport.h"

#include "CompositionRoot/Settings/ActorsSettings.h"
#include "CompositionRoot/Settings/BoosterSettings.h"
#include "CompositionRoot/Settings/DirtSettings.h"
#include "CompositionRoot/Settings/GameSettings.h"
#include "CompositionRoot/Settings/LevelSettings.h"
#include "CompositionRoot/Settings/ToiletSettings.h"

#include <engine/content/Assets.h>
#include <engine/content/Json.h>
#include <engine/content/JsonValue.h>
#include <engine/input/InputActionAsset.h>
#include <engine/render/Animator.h>
#include <engine/render/Material.h>

#include <fstream>

namespace {
namespace fs = std::filesystem;
using namespace CompositionRoot::Settings;
constexpr const char* kFile = "settings/Fuzz.json";

// A copy of the bundled content, so that a level list's references resolve.
const fs::path& Content() {
    static const fs::path root = [] {
        fs::path p = Fuzz::Scratch("settings") / "content";
        fs::copy(CS_CONTENT_DIR, p, fs::copy_options::recursive);
        return p;
    }();
    return root;
}

// Read the way the game reads it, from the file; each kind afresh.
template <class F> void Refusable(const char* what, F&& read) {
    Engine::Assets::ClearCache();
    try {
        read();
    } catch (const Engine::ContentException& e) {
        if (std::string_view(e.what()).rfind(kFile, 0) != 0)
            Fuzz::Broken(std::string(what) + ": a refusal that does not name the file: " + e.what());
    } catch (const std::exception& e) {
        Fuzz::Broken(std::string(what) + ": an exception past the reading rules: " + e.what());
    }
}

template <class T> void AsSettings(const char* what) {
    Refusable(what, [] { Engine::Assets::Settings<T>(kFile); });
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = [] {
        Engine::Assets::ContentRoot(Content());
        return true;
    }();
    (void)ready;
    std::ofstream(Content() / kFile, std::ios::binary) << Fuzz::Text(data, size);
    AsSettings<LevelSettings>("LevelSettings");
    AsSettings<GameSettings>("GameSettings");
    AsSettings<BoosterSettings>("BoosterSettings");
    AsSettings<ActorsSettings>("ActorsSettings");
    AsSettings<DirtSettings>("DirtSettings");
    AsSettings<ToiletSettings>("ToiletSettings");
    Refusable("Material", [] { Engine::Assets::Load<Engine::Material>(kFile); });
    Refusable("AnimatorController", [] { Engine::Assets::Load<Engine::AnimatorController>(kFile); });
    Refusable("InputActionAsset", [] { Engine::InputActionAsset::Load(kFile); });
    return 0;
}
