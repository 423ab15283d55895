// The settings reader on any bytes, as every kind of settings asset and as the engine's own
// assets (material, animator, input): each either reads or is refused with a ContentException
// naming the file; no other exception and no crash.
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

namespace {
using namespace CompositionRoot::Settings;
constexpr const char* kFile = "settings/Fuzz.json";

template <class F> void Refusable(const char* what, F&& read) {
    try {
        read();
    } catch (const Engine::ContentException& e) {
        if (std::string_view(e.what()).rfind(kFile, 0) != 0)
            Fuzz::Broken(std::string(what) + ": a refusal that does not name the file: " + e.what());
    } catch (const std::exception& e) {
        Fuzz::Broken(std::string(what) + ": an exception past the reading rules: " + e.what());
    }
}

template <class T> void AsSettings(const Engine::Json& json, const char* what) {
    Refusable(what, [&] {
        T settings{};
        Engine::JsonValue(json, kFile).ReadTo(settings);
    });
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = [] {
        // Level lists refer to level assets: the bundled ones.
        Engine::Assets::ContentRoot(CS_CONTENT_DIR);
        return true;
    }();
    (void)ready;
    Engine::Json json;
    bool parsed = false;
    Refusable("parsing", [&] {
        json = Engine::ParseJson(Fuzz::Text(data, size), kFile, Engine::FileKind::Settings);
        parsed = true;
    });
    if (!parsed) return 0;
    AsSettings<LevelSettings>(json, "LevelSettings");
    AsSettings<GameSettings>(json, "GameSettings");
    AsSettings<BoosterSettings>(json, "BoosterSettings");
    AsSettings<ActorsSettings>(json, "ActorsSettings");
    AsSettings<DirtSettings>(json, "DirtSettings");
    AsSettings<ToiletSettings>(json, "ToiletSettings");
    Refusable("Material", [&] { Engine::Material::FromAsset(Engine::JsonValue(json, kFile)); });
    Refusable("AnimatorController", [&] { Engine::AnimatorController::FromAsset(Engine::JsonValue(json, kFile)); });
    Refusable("InputActionAsset", [&] { Engine::InputActionAsset::FromJson(json, kFile); });
    return 0;
}
