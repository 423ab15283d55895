#include "engine/content/SceneManager.h"

#include "core/Lifecycle.h"
#include "engine/content/Assets.h"
#include "engine/content/Json.h"
#include "engine/content/ObjectBuilder.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/flow/MonoInstaller.h"
#include "engine/flow/Time.h"

#include <algorithm>

namespace Engine {

namespace {
struct SceneState {
    Scene active;
    std::unique_ptr<DiContainer> project;
    bool projectBuilt = false;
    bool projectFailed = false;
    std::string projectPath = "scenes/ProjectContext.json";
    std::vector<AsyncOperation> pending;
    std::vector<std::pair<uint64_t, std::function<void(const Scene&)>>> loadedHooks;
    uint64_t nextHook = 1;
};

SceneState& Scenes() {
    static SceneState s;
    return s;
}

bool ValidSceneName(const std::string& name) {
    if (name.empty() || name.size() > 128) return false;
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-'; });
}

// Builds a context from a file's objects: installers bind, every component is injected, the
// objects wake, and the non-lazy bindings are made last (the game runner is created once the
// rest of its context is awake).
bool BuildContext(const std::string& file, const Json& description, DiContainer& container, bool persistent) {
    ObjectBuilder builder;
    bool built = LogExceptions("Cannot load scene", [&] {
        JsonObject scene(JsonValue(description, file));
        if (auto objects = scene.Find("objects"))
            for (const JsonValue& o : objects->Items()) {
                GameObject* go = builder.Create(o, nullptr);
                if (persistent) DontDestroyOnLoad(go);
            }
        scene.Finish();
        builder.ReadFields();
    });
    built = built && LogExceptions(file + ": building the scene's context failed", [&] {
        std::vector<MonoInstaller*> installers;
        for (GameObject* root : builder.Roots())
            for (MonoInstaller* i : root->GetComponentsInChildren<MonoInstaller>(true)) installers.push_back(i);
        for (MonoInstaller* i : installers) i->Inject(container);
        for (MonoInstaller* i : installers) i->InstallBindings(container);
        container.CheckBindings();
        builder.Inject(&container);
    });
    if (!built) {
        builder.Abandon();
        return false;
    }
    builder.Wake();
    return LogExceptions(file + ": creating the context's services failed", [&] { container.ResolveNonLazy(); });
}

// False when the project context is there but could not be built (the error is logged): no
// scene can work without it.
bool EnsureProject() {
    auto& s = Scenes();
    if (s.projectBuilt) return !s.projectFailed;
    s.projectBuilt = true;
    if (!s.project) {
        s.project = std::make_unique<DiContainer>();
        s.project->PersistentObjects(true);
    }
    if (!Assets::Exists(s.projectPath)) return true;
    bool built = false;
    LogExceptions("Cannot load the project context", [&] {
        Json d = Assets::ReadJson(s.projectPath, FileKind::Scene);
        built = BuildContext(s.projectPath, d, *s.project, true);
    });
    s.projectFailed = !built;
    return built;
}

// False when the scene's objects or its context could not be built (the error is logged).
bool Replace(const std::string& name, const Json& description) {
    auto& s = Scenes();
    if (!EnsureProject()) return false;
    // Every non-persistent object goes, with its hooks, before the new scene is built.
    Lifecycle::DestroySceneObjects();
    s.active = Scene();

    s.active = SceneManager::MakeScene(name, std::make_unique<DiContainer>(s.project.get()));
    bool built = BuildContext(SceneManager::ScenePath(name), description, *s.active.Container(), false);
    auto hooks = s.loadedHooks;
    for (auto& h : hooks) LogExceptions("Exception after loading scene '" + name + "'", [&] { h.second(s.active); });
    return built;
}

std::shared_ptr<const Json> ReadScene(const std::string& name) {
    // The name may come from a save: quoted, never copied raw into the log.
    if (!ValidSceneName(name)) {
        Log::Error("Cannot load scene " + Quoted(name) +
                   ": a scene name has only letters, digits, '_' and '-'");
        return nullptr;
    }
    std::shared_ptr<const Json> description;
    LogExceptions("Cannot load scene '" + name + "'", [&] {
        description = std::make_shared<const Json>(Assets::ReadJson(SceneManager::ScenePath(name), FileKind::Scene));
    });
    return description;
}
} // namespace

Scene SceneManager::MakeScene(const std::string& name, std::unique_ptr<DiContainer> container) {
    Scene scene(name);
    scene._container = std::move(container);
    return scene;
}

std::string SceneManager::ScenePath(const std::string& name) { return "scenes/" + name + ".scene.json"; }

bool SceneManager::SceneExists(const std::string& name) { return ValidSceneName(name) && Assets::Exists(ScenePath(name)); }

AsyncOperation SceneManager::LoadSceneAsync(const std::string& name, std::function<void()> onCompleted) {
    AsyncOperation op;
    op._state = std::make_shared<AsyncOperation::State>();
    op._state->name = name;
    op._state->requestedInFrame = Time::FrameCount();
    if (onCompleted) op._state->handlers.push_back(std::move(onCompleted));
    op._state->description = ReadScene(name);
    if (!op._state->description) {
        op._state->failed = true;
        op._state->done = true;
        return op;
    }
    Scenes().pending.push_back(op);
    return op;
}

bool SceneManager::LoadScene(const std::string& name) {
    auto description = ReadScene(name);
    if (!description) return false;
    return Replace(name, *description);
}

void SceneManager::CompletePendingLoads() {
    auto& s = Scenes();
    // Loads asked for during this frame wait for the next one, so that the caller's frame (and
    // whatever it does after asking) finishes in the scene it started in.
    std::vector<AsyncOperation> ready, later;
    for (auto& op : s.pending) (op._state->requestedInFrame < Time::FrameCount() ? ready : later).push_back(op);
    s.pending.swap(later);
    for (auto& op : ready) {
        // Handlers hear of a failed build too (Failed() says so): the old scene is gone either way.
        if (!Replace(op._state->name, *op._state->description)) op._state->failed = true;
        op._state->done = true;
        op._state->description.reset();
        auto handlers = std::move(op._state->handlers);
        for (auto& h : handlers) LogExceptions("Exception in scene load completion of '" + op._state->name + "'", h);
    }
}

const Scene& SceneManager::GetActiveScene() { return Scenes().active; }

DiContainer& SceneManager::ProjectContainer() {
    EnsureProject();
    return *Scenes().project;
}

void SceneManager::ProjectContextPath(const std::string& relative) { Scenes().projectPath = relative; }

uint64_t SceneManager::AddSceneLoadedHook(std::function<void(const Scene&)> hook) {
    auto& s = Scenes();
    uint64_t id = s.nextHook++;
    s.loadedHooks.emplace_back(id, std::move(hook));
    return id;
}

void SceneManager::Reset() {
    auto& s = Scenes();
    s.pending.clear();
    s.active = Scene();
    s.project.reset();
    s.projectBuilt = false;
    s.projectFailed = false;
}

} // namespace Engine
