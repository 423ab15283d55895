/*
 * Starts the real game for a test and gives access to what is running. LoadBootstrap points the
 * assets at the chosen content, registers the component types and loads the first scene; Start
 * then ticks until the runner is in gameplay. The accessors ask the engine afresh on each call, so
 * their results follow scene changes.
 */
#include "support/LevelHarness.h"

#include "CompositionRoot/ComponentTypes.h"
#include "Model/GameFlow/GameRunner.h"

#include <engine/content/Assets.h>
#include <engine/content/SceneManager.h>
#include <engine/core/Exceptions.h>
#include <engine/flow/DiContainer.h>

namespace TestSupport {

std::filesystem::path LevelHarness::BundledContent() {
    return CS_CONTENT_DIR;
}

LevelHarness::LevelHarness() : _previousContentRoot(Engine::Assets::ContentRoot()), _root(BundledContent()) {}

LevelHarness::LevelHarness(const std::filesystem::path& fixtureFolder)
    : _previousContentRoot(Engine::Assets::ContentRoot()), _copy(std::in_place, fixtureFolder),
      _root(_copy->Path()) {}

LevelHarness::~LevelHarness() {
    _copy.reset();
    // The content root is global to the engine, so it is put back for whatever runs next.
    Engine::Assets::ContentRoot(_previousContentRoot);
}

bool LevelHarness::LoadBootstrap() {
    // Setting the root drops every cached asset, so that changed files are read again.
    Engine::Assets::ContentRoot(_root);
    // Must come before the scene is loaded, since its components are created by type name.
    CompositionRoot::RegisterComponentTypes();
    return Engine::SceneManager::LoadScene(kBootstrapScene);
}

bool LevelHarness::Start(int maxFrames) {
    if (!LoadBootstrap()) return false;
    const bool playing = UpdateUntil(
        [] { return Runner() && Runner()->CurrentState() == Model::GameFlow::GameRunner::State::Gameplay; },
        maxFrames);
    // The gameplay state alone is not enough: the bootstrap scene must also have given way to a
    // level.
    return playing && Engine::SceneManager::GetActiveScene().IsValid() && ActiveScene() != kBootstrapScene;
}

const std::string& LevelHarness::ActiveScene() {
    return Engine::SceneManager::GetActiveScene().Name();
}

Engine::DiContainer& LevelHarness::Level() {
    Engine::DiContainer* container = Engine::SceneManager::GetActiveScene().Container();
    if (!container) throw Engine::InvalidOperationException("LevelHarness: no scene is loaded");
    return *container;
}

Engine::DiContainer& LevelHarness::Project() {
    return Engine::SceneManager::ProjectContainer();
}

Model::GameFlow::GameRunner* LevelHarness::Runner() {
    return Project().TryResolve<Model::GameFlow::GameRunner>();
}

Engine::GameObject* LevelHarness::Find(const std::string& name) {
    // An object queued for destruction stays listed until it is removed, so it is skipped. The
    // first live match wins when names repeat.
    for (Engine::GameObject* go : Engine::Runtime::Objects())
        if (go->Name() == name && !go->IsDestroyQueued()) return go;
    return nullptr;
}

TempContent& LevelHarness::Content() {
    if (!_copy) throw Engine::InvalidOperationException("LevelHarness: the bundled content is read in place");
    return *_copy;
}

} // namespace TestSupport
