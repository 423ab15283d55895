/*
 * Listens to two bool properties and turns each change into one of two triggers of the same
 * animator. Both handlers end in Fire, so the animator is reached in a single place. A property
 * that was not found simply gets no handler, and the other binding does not depend on it.
 */
#include "View/Animators/ToiletAnimatorView.h"

#include <engine/content/ComponentRegistry.h>
#include <engine/render/Animator.h>

namespace View::Animators {

void ToiletAnimatorView::Reflect(Engine::TypeBuilder<ToiletAnimatorView>& t) {
    using V = ToiletAnimatorView;
    ReflectBase(t);
    t.Field("_isRightSelectionPropertyId", &V::_isRightSelectionPropertyId)
        .Field("_isUnderInteractionPropertyId", &V::_isUnderInteractionPropertyId)
        .Field("_animator", &V::_animator)
        .Field("_rightTrigger", &V::_rightTrigger)
        .Field("_wrongTrigger", &V::_wrongTrigger)
        .Field("_interactionStartTrigger", &V::_interactionStartTrigger)
        .Field("_interactionStopTrigger", &V::_interactionStopTrigger);
}

// Current values are not shown: only the next writes fire.
void ToiletAnimatorView::OnInitialized() {
    BindProperty(_isRightSelectionPropertyId, _isRightSelection, &ToiletAnimatorView::OnSelectionChanged);
    BindProperty(_isUnderInteractionPropertyId, _isUnderInteraction,
                 &ToiletAnimatorView::OnInteractionChange);
    initialized = true;
}

void ToiletAnimatorView::OnCleanedUp() {
    initialized = false;
    // Each handler must be paired with the property it was added to: both take a bool, so a swap
    // would still compile.
    UnbindProperty(_isUnderInteraction, &ToiletAnimatorView::OnInteractionChange);
    UnbindProperty(_isRightSelection, &ToiletAnimatorView::OnSelectionChanged);
}

void ToiletAnimatorView::OnSelectionChanged(const bool& isRight) {
    Fire(isRight ? _rightTrigger : _wrongTrigger);
}

void ToiletAnimatorView::OnInteractionChange(const bool& isUnderInteraction) {
    Fire(isUnderInteraction ? _interactionStartTrigger : _interactionStopTrigger);
}

void ToiletAnimatorView::Fire(const std::string& trigger) {
    // The animator is fetched anew for each trigger, and with none the trigger is dropped.
    if (auto* animator = _animator.Get()) animator->SetTrigger(trigger);
}

} // namespace View::Animators
