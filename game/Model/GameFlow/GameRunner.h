#pragma once
// Decides which level is played: at start-up the saved level (or the first one), and the next
// level of the list when the gate is bought. Lives on a persistent object for the whole run.
#include <engine/content/SceneManager.h>
#include <engine/core/Component.h>
#include <engine/flow/StateMachine.h>

#include <memory>
#include <string>

namespace Engine {
class CompositeDisposable;
class MessageBroker;
} // namespace Engine
namespace CompositionRoot::Settings {
struct GameSettings;
}
namespace Model::Data {
struct GameSaveData;
}

namespace Model::GameFlow {

class GameRunner : public Engine::Component {
public:
    enum class State { Initial = 0, Start = 1, Gameplay = 2, InPause = 3, LoadingLevel = 4 };
    enum class Trigger { Init = 0, LoadLevel = 1, FinishLevelLoading = 2, Pause = 3, Unpause = 4 };

    GameRunner();

    void Inject(Engine::DiContainer& container) override;

    // The level to play at start: the saved one when it is a level of the game, else the first.
    std::string GetCurrentLevelName() const;
    // The level after the saved one; after the last, the same again; for an unknown one, the first.
    std::string GetNextLevelName() const;
    // Leaves the current level and begins loading the named one; ignored while a load runs.
    void LoadLevel(const std::string& levelName);
    // Completion of a scene load: play goes on, and a level that was built is announced.
    void OnLoadingCompleted(const Engine::AsyncOperation& operation);

    State CurrentState() const { return _stateMachine.State(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void LoadCurrentLevel();
    // The next level, named in the game save (and written) as soon as its load has begun.
    void LoadNextLevel();
    bool IsLevel(const std::string& sceneName) const;

    Model::Data::GameSaveData* _gameSaveData = nullptr;
    const CompositionRoot::Settings::GameSettings* _gameSettings = nullptr;
    Engine::MessageBroker* _messageBroker = nullptr;
    std::shared_ptr<Engine::CompositeDisposable> _disposables;
    Engine::StateMachine<State, Trigger> _stateMachine{State::Initial};
    Engine::AsyncOperation _loading;
};

} // namespace Model::GameFlow
