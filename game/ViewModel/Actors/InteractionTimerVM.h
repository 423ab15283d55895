#pragma once
// An actor's timed work for its interaction-timer views: whether it runs, how far it has come,
// and the object the timer follows on screen.
#include "ViewModel/Abstract/AViewModelBase.h"

namespace Model::Abstract {
class IActor;
}

namespace ViewModel::Actors {

class InteractionTimerVM : public Abstract::AViewModelBase {
public:
    InteractionTimerVM();

    void Initialize() override;
    void Cleanup() override;

    static void Reflect(Engine::TypeBuilder<InteractionTimerVM>& t);

private:
    Engine::Ref<Model::Abstract::IActor> _actor;
    Engine::Transform* _actorRoot = nullptr;
    Engine::Transform* _transform = nullptr;
    std::shared_ptr<IObservableProperty<float>> _timerProgress;
    std::shared_ptr<IObservableProperty<bool>> _timerEnabled;
    // Held weakly, so a follower never reads a destroyed object.
    std::shared_ptr<IObservableProperty<Engine::Ref<Engine::GameObject>>> _actorTransform;
};

} // namespace ViewModel::Actors
