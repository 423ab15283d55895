#pragma once
// Copies a published flag into a bool parameter of an animator.
#include "View/Abstract/AViewBase.h"

namespace Engine {
class Animator;
}

namespace View::Animators {

class SetAnimatorParameterBoolView : public Abstract::AViewBase {
public:
    static void Reflect(Engine::TypeBuilder<SetAnimatorParameterBoolView>& t);

protected:
    void OnInitialized() override;
    void OnCleanedUp() override;

private:
    void OnInputChanged(const bool& value);

    std::string _boolInputPropertyId;
    Engine::Ref<Engine::Animator> _animator;
    std::string _parameterName;
    std::shared_ptr<Model::Observable::Abstract::IObservableProperty<bool>> _input;
};

} // namespace View::Animators
