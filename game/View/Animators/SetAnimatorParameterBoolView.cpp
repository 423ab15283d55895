/*
 * Looks a bool property up by id, pushes its present value to the animator at binding and then
 * passes on each change until cleanup removes the handler.
 */
#include "View/Animators/SetAnimatorParameterBoolView.h"

#include <engine/content/ComponentRegistry.h>
#include <engine/render/Animator.h>

namespace View::Animators {

void SetAnimatorParameterBoolView::Reflect(Engine::TypeBuilder<SetAnimatorParameterBoolView>& t) {
    ReflectBase(t);
    t.Field("_boolInputPropertyId", &SetAnimatorParameterBoolView::_boolInputPropertyId)
        .Field("_animator", &SetAnimatorParameterBoolView::_animator)
        .Field("_parameterName", &SetAnimatorParameterBoolView::_parameterName);
}

void SetAnimatorParameterBoolView::OnInitialized() {
    BindProperty(_boolInputPropertyId, _input, &SetAnimatorParameterBoolView::OnInputChanged);
    // Without this the parameter would keep its old value until the flag next changed.
    if (_input) OnInputChanged(_input->Value());
    initialized = true;
}

void SetAnimatorParameterBoolView::OnCleanedUp() {
    initialized = false;
    UnbindProperty(_input, &SetAnimatorParameterBoolView::OnInputChanged);
}

void SetAnimatorParameterBoolView::OnInputChanged(const bool& value) {
    // When no animator is held, the value is dropped silently.
    if (auto* animator = _animator.Get()) animator->SetBool(_parameterName, value);
}

} // namespace View::Animators
