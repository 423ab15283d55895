#pragma once
// Scenes by name (content/scenes/<name>.scene.json). Loading replaces every loaded scene;
// persistent objects survive. The game-wide project context (scenes/ProjectContext.json) is
// built once, when the first scene comes up, and is the parent of every scene's container.
#include "engine/content/JsonFwd.h"
#include "engine/flow/DiContainer.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Scene {
public:
    Scene() = default;
    explicit Scene(std::string name) : _name(std::move(name)) {}
    const std::string& Name() const { return _name; }
    bool IsValid() const { return !_name.empty(); }
    DiContainer* Container() const { return _container.get(); }

private:
    friend class SceneManager;
    std::string _name;
    std::unique_ptr<DiContainer> _container;
};

// The progress of an asynchronous scene load.
class AsyncOperation {
public:
    bool IsDone() const { return _state && _state->done; }
    bool Failed() const { return !_state || _state->failed; }

private:
    friend class SceneManager;
    struct State {
        std::string name;
        long long requestedInFrame = 0; // a load never completes in the frame that asked for it
        bool done = false;
        bool failed = false;
        std::vector<std::function<void()>> handlers;
        std::shared_ptr<const Json> description;
    };
    std::shared_ptr<State> _state;
};

class SceneManager {
public:
    // Starts loading; the scene replaces the loaded ones in a later frame, at the end of it.
    static AsyncOperation LoadSceneAsync(const std::string& name, std::function<void()> onCompleted = {});
    // Loads at once (start-up and tests). Returns false and logs an error when the scene is bad.
    static bool LoadScene(const std::string& name);

    static const Scene& GetActiveScene();
    static bool SceneExists(const std::string& name);
    static std::string ScenePath(const std::string& name);

    // The game-wide container; built from the project context file on first use.
    static DiContainer& ProjectContainer();
    static void ProjectContextPath(const std::string& relative);

    // Called after each scene has been built and started (navigation meshes are built here).
    static uint64_t AddSceneLoadedHook(std::function<void(const Scene&)> hook);

    // Runtime internals.
    static Scene MakeScene(const std::string& name, std::unique_ptr<DiContainer> container);
    static void CompletePendingLoads();
    static void Reset();
};

} // namespace Engine
