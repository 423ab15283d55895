#pragma once
// A real level for scenario tests, started the way the game starts: the bootstrap scene brings up
// the project context (game-wide services and the game runner), and the runner loads the level
// that the game save names, or the first one. Content is the bundled folder, read in place, or a
// private copy of a fixture folder; saves go to a private data folder. Frames are 1/60 s.
//
// The game part of the test kit: it links the game.
#include "support/Frames.h"
#include "support/TempContent.h"
#include "support/TempDataFolder.h"

#include <engine/core/Runtime.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace Engine {
class DiContainer;
}
namespace Model::GameFlow {
class GameRunner;
}

namespace TestSupport {

class LevelHarness {
public:
    static constexpr const char* kBootstrapScene = "Bootstrap";
    // Enough for the runner to load its level, which completes in the frame after it was asked for.
    static constexpr int kStartFrames = 10;

    static std::filesystem::path BundledContent();

    // The bundled content, never written to.
    LevelHarness();
    // A private copy of `fixtureFolder`, which the test may change before Start.
    explicit LevelHarness(const std::filesystem::path& fixtureFolder);
    ~LevelHarness();
    LevelHarness(const LevelHarness&) = delete;
    LevelHarness& operator=(const LevelHarness&) = delete;

    // On a reset runtime: reads the content afresh and loads the bootstrap scene, which builds the
    // project context; no frame has run yet. False when the scene does not load.
    bool LoadBootstrap();
    // LoadBootstrap, then ticks until the runner plays a level. True when it does and the level
    // loaded.
    bool Start(int maxFrames = kStartFrames);

    void Tick(int frames = 1) const { TestSupport::Tick(frames); }
    void Tick(float) const = delete;
    void Tick(double) const = delete;
    bool UpdateUntil(const std::function<bool()>& predicate, int maxFrames) const {
        return TestSupport::UpdateUntil(predicate, maxFrames);
    }

    // The active scene's name and container, the game-wide container and its runner.
    static const std::string& ActiveScene();
    static Engine::DiContainer& Level();
    static Engine::DiContainer& Project();
    static Model::GameFlow::GameRunner* Runner();

    // A live object by name, and a component on it.
    static Engine::GameObject* Find(const std::string& name);
    template <class T> static T* Named(const std::string& name) {
        Engine::GameObject* go = Find(name);
        return go ? go->GetComponent<T>() : nullptr;
    }

    // The private copy of the content; only for a harness made from a fixture folder.
    TempContent& Content();
    TempDataFolder& Data() { return _data; }

private:
    std::filesystem::path _previousContentRoot;
    std::optional<TempContent> _copy;
    std::filesystem::path _root;
    TempDataFolder _data;
};

} // namespace TestSupport
