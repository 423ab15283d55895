#pragma once
// Fires a toilet's animator triggers: right or wrong at each judged selection, start and stop
// as a use begins and ends.
#include "View/Abstract/AViewBase.h"

namespace Engine {
class Animator;
}

namespace View::Animators {

class ToiletAnimatorView : public Abstract::AViewBase {
public:
    static void Reflect(Engine::TypeBuilder<ToiletAnimatorView>& t);

protected:
    void OnInitialized() override;
    void OnCleanedUp() override;

private:
    void OnSelectionChanged(const bool& isRight);
    void OnInteractionChange(const bool& isUnderInteraction);
    void Fire(const std::string& trigger);

    std::string _isRightSelectionPropertyId;
    std::string _isUnderInteractionPropertyId;
    Engine::Ref<Engine::Animator> _animator;
    std::string _rightTrigger;
    std::string _wrongTrigger;
    std::string _interactionStartTrigger;
    std::string _interactionStopTrigger;
    std::shared_ptr<Model::Observable::Abstract::IObservableProperty<bool>> _isRightSelection;
    std::shared_ptr<Model::Observable::Abstract::IObservableProperty<bool>> _isUnderInteraction;
};

} // namespace View::Animators
