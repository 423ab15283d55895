#pragma once
// Fires the cleaner's animator trigger for each state it enters: waiting, walking or cleaning.
#include "Model/Actors/Cleaner.h"
#include "View/Abstract/AViewBase.h"

namespace Engine {
class Animator;
}

namespace View::Animators {

class CleanerAnimatorView : public Abstract::AViewBase {
public:
    static void Reflect(Engine::TypeBuilder<CleanerAnimatorView>& t);

protected:
    void OnInitialized() override;
    void OnCleanedUp() override;

private:
    using State = Model::Actors::Cleaner::State;
    void OnStateChange(const State& state);

    std::string _statePropertyId;
    Engine::Ref<Engine::Animator> _animator;
    std::string _waitTrigger;
    std::string _interactTrigger;
    std::string _walkTrigger;
    std::shared_ptr<Model::Observable::Abstract::IObservableProperty<State>> _state;
};

} // namespace View::Animators
