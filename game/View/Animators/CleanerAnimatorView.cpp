/*
 * Turns a cleaner state into an animator trigger: binding looks the state property up by its id
 * and attaches OnStateChange, which picks one of three trigger names and sends it to the animator
 * until cleanup detaches it.
 */
#include "View/Animators/CleanerAnimatorView.h"

#include <engine/content/ComponentRegistry.h>
#include <engine/render/Animator.h>

namespace View::Animators {

void CleanerAnimatorView::Reflect(Engine::TypeBuilder<CleanerAnimatorView>& t) {
    ReflectBase(t);
    t.Field("_statePropertyId", &CleanerAnimatorView::_statePropertyId)
        .Field("_animator", &CleanerAnimatorView::_animator)
        .Field("_waitTrigger", &CleanerAnimatorView::_waitTrigger)
        .Field("_interactTrigger", &CleanerAnimatorView::_interactTrigger)
        .Field("_walkTrigger", &CleanerAnimatorView::_walkTrigger);
}

// The state the cleaner is in already is not shown until it is next written.
void CleanerAnimatorView::OnInitialized() {
    BindProperty(_statePropertyId, _state, &CleanerAnimatorView::OnStateChange);
    initialized = true;
}

void CleanerAnimatorView::OnCleanedUp() {
    initialized = false;
    UnbindProperty(_state, &CleanerAnimatorView::OnStateChange);
}

void CleanerAnimatorView::OnStateChange(const State& state) {
    // Points into the view's own strings, so nothing is copied; null stands for a state without a
    // trigger.
    const std::string* trigger = nullptr;
    switch (state) {
    case State::Waiting:
        trigger = &_waitTrigger;
        break;
    case State::Walking:
        trigger = &_walkTrigger;
        break;
    case State::Interacting:
        trigger = &_interactTrigger;
        break;
    // Initial leaves the pointer null, so the check below sends nothing.
    case State::Initial:
        break;
    }
    if (auto* animator = _animator.Get(); animator && trigger) animator->SetTrigger(*trigger);
}

} // namespace View::Animators
