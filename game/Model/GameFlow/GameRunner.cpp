#include "Model/GameFlow/GameRunner.h"

#include "CompositionRoot/BindingIds.h"
#include "CompositionRoot/Settings/GameSettings.h"
#include "Events/Levels.h"
#include "Model/Data/GameSaveData.h"
#include "Model/DataManaging/SaveLoader.h"

#include <engine/core/Log.h>
#include <engine/core/Ref.h>
#include <engine/flow/DiContainer.h>
#include <engine/flow/Disposable.h>
#include <engine/flow/MessageBroker.h>

namespace Model::GameFlow {

GameRunner::GameRunner() {
    _stateMachine.OnUnhandledTrigger([](State, Trigger) {});
    _stateMachine.Configure(State::Initial).Permit(Trigger::Init, State::Start);
    _stateMachine.Configure(State::Start).Permit(Trigger::LoadLevel, State::LoadingLevel).OnEntry([this] {
        LoadCurrentLevel();
    });
    _stateMachine.Configure(State::LoadingLevel).Permit(Trigger::FinishLevelLoading, State::Gameplay);
    _stateMachine.Configure(State::Gameplay)
        .Permit(Trigger::LoadLevel, State::LoadingLevel)
        .Permit(Trigger::Pause, State::InPause);
    _stateMachine.Configure(State::InPause).Permit(Trigger::Unpause, State::Gameplay);
}

void GameRunner::Inject(Engine::DiContainer& container) {
    _gameSaveData = &container.Resolve<Model::Data::GameSaveData>();
    _gameSettings = &container.Resolve<const CompositionRoot::Settings::GameSettings>();
    _messageBroker = &container.Resolve<Engine::MessageBroker>(CompositionRoot::BindingIds::General);
}

void GameRunner::OnEnable() {
    if (!_messageBroker)
        throw Engine::NullReferenceException("GameRunner was enabled without its message broker");
    _disposables = std::make_shared<Engine::CompositeDisposable>();
    _disposables->Add(_messageBroker->Receive<Events::Levels::LoadNextLevelEvent>().Subscribe(
        [this](const Events::Levels::LoadNextLevelEvent&) { LoadNextLevel(); }));
}

void GameRunner::OnDisable() {
    if (_disposables) _disposables->Dispose();
}

void GameRunner::Start() {
    _stateMachine.Fire(Trigger::Init);
}

bool GameRunner::IsLevel(const std::string& sceneName) const {
    for (const auto* level : _gameSettings->Levels)
        if (level->SceneName() == sceneName) return true;
    return false;
}

std::string GameRunner::GetCurrentLevelName() const {
    const auto& levels = _gameSettings->Levels;
    if (levels.empty()) return {};
    const std::string& saved = _gameSaveData->currentLevelName;
    if (saved.empty()) return levels.front()->SceneName();
    // An edited or stale save must not choose a scene (or a path) that is not a level.
    if (!IsLevel(saved)) {
        Engine::Log::Warning("[GameRunner] The saved level '" + saved +
                             "' is not a level of the game; starting at '" + levels.front()->SceneName() +
                             "'");
        return levels.front()->SceneName();
    }
    return saved;
}

std::string GameRunner::GetNextLevelName() const {
    const auto& levels = _gameSettings->Levels;
    const std::string& current = _gameSaveData->currentLevelName;
    long index = -1;
    for (size_t i = 0; i < levels.size(); ++i)
        if (levels[i]->SceneName() == current) {
            index = static_cast<long>(i);
            break;
        }
    if (index < static_cast<long>(levels.size()) - 1)
        return levels[static_cast<size_t>(index + 1)]->SceneName();
    return current;
}

void GameRunner::LoadNextLevel() {
    if (!_stateMachine.CanFire(Trigger::LoadLevel)) return;
    const std::string next = GetNextLevelName();
    LoadLevel(next);
    if (_stateMachine.State() != State::LoadingLevel) return;
    // The level being left is saved with its gate bought: from now on a start must resume in the
    // next level, even if the game ends before that level first saves itself.
    _gameSaveData->currentLevelName = next;
    DataManaging::SaveLoader().SaveToFile("/gameSave", *_gameSaveData);
}

void GameRunner::LoadCurrentLevel() {
    if (_gameSettings->Levels.empty()) {
        Engine::Log::Error("[GameRunner] GameSettings lists no levels: there is no level to load");
        return;
    }
    LoadLevel(GetCurrentLevelName());
}

void GameRunner::LoadLevel(const std::string& levelName) {
    if (!_stateMachine.CanFire(Trigger::LoadLevel)) return;
    if (levelName.empty()) {
        Engine::Log::Error("[GameRunner] There is no level to load");
        return;
    }
    _stateMachine.Fire(Trigger::LoadLevel);
    Engine::Ref<GameRunner> self(this);
    _loading = Engine::SceneManager::LoadSceneAsync(levelName, [self] {
        if (GameRunner* runner = self.Get()) runner->OnLoadingCompleted(runner->_loading);
    });
    // A level that cannot be loaded leaves the current scene in place; the runner must not stay
    // stuck in loading, or no later request would ever be heard.
    if (_loading.Failed()) {
        Engine::Log::Error("[GameRunner] Level '" + levelName + "' could not be loaded; the current scene stays");
        _stateMachine.Fire(Trigger::FinishLevelLoading);
    }
}

void GameRunner::OnLoadingCompleted(const Engine::AsyncOperation& operation) {
    // The level file read but did not build: the old level is gone already, so say so and take
    // requests again rather than wait for a load that has ended.
    if (operation.Failed()) Engine::Log::Error("[GameRunner] The level scene failed to build; see the errors above");
    if (!_stateMachine.CanFire(Trigger::FinishLevelLoading)) return;
    _stateMachine.Fire(Trigger::FinishLevelLoading);
    if (operation.Failed()) return;
    _messageBroker->Publish(Events::Levels::LevelLoadedEvent{Engine::SceneManager::GetActiveScene().Name()});
}

} // namespace Model::GameFlow
