/*
 * Holds two properties, a need and a state, but attaches a handler only to the state. Each state
 * change passes through OnStateChange, which either takes a fixed trigger or lets ByNeed pick one
 * of three, and then hands the chosen name to the animator. States without a trigger leave the
 * animator as it is.
 */
#include "View/Animators/CustomerAnimatorView.h"

#include <engine/content/ComponentRegistry.h>
#include <engine/core/Log.h>
#include <engine/render/Animator.h>

namespace View::Animators {

void CustomerAnimatorView::Reflect(Engine::TypeBuilder<CustomerAnimatorView>& t) {
    using V = CustomerAnimatorView;
    ReflectBase(t);
    t.Field("_needPropertyId", &V::_needPropertyId)
        .Field("_statePropertyId", &V::_statePropertyId)
        .Field("_animator", &V::_animator)
        .Field("_movePooTrigger", &V::_movePooTrigger)
        .Field("_movePeeTrigger", &V::_movePeeTrigger)
        .Field("_moveVomitTrigger", &V::_moveVomitTrigger)
        .Field("_waitPooTrigger", &V::_waitPooTrigger)
        .Field("_waitPeeTrigger", &V::_waitPeeTrigger)
        .Field("_waitVomitTrigger", &V::_waitVomitTrigger)
        .Field("_failPooTrigger", &V::_failPooTrigger)
        .Field("_failPeeTrigger", &V::_failPeeTrigger)
        .Field("_failVomitTrigger", &V::_failVomitTrigger)
        .Field("_pooTrigger", &V::_pooTrigger)
        .Field("_peeTrigger", &V::_peeTrigger)
        .Field("_vomitTrigger", &V::_vomitTrigger)
        .Field("_moveTrigger", &V::_moveTrigger)
        .Field("_failWalkTrigger", &V::_failWalkTrigger);
}

// The need is read at each change, not followed; the current state is shown at once.
void CustomerAnimatorView::OnInitialized() {
    // Must come before the state is shown: OnStateChange may call ByNeed, which finds no trigger
    // while _need is null.
    TryObtainProperty(_needPropertyId, _need);
    BindProperty(_statePropertyId, _state, &CustomerAnimatorView::OnStateChange);
    if (_state) OnStateChange(_state->Value());
    initialized = true;
}

void CustomerAnimatorView::OnCleanedUp() {
    initialized = false;
    UnbindProperty(_state, &CustomerAnimatorView::OnStateChange);
    // No handler was added to the need, so dropping the pointer is enough; it goes after the state
    // handler, which reads it.
    _need = nullptr;
}

void CustomerAnimatorView::OnStateChange(const State& state) {
    const std::string* trigger = nullptr;
    switch (state) {
    case State::WalkingToQueue:
    case State::WalkingToInteractable:
    case State::JokerInteracting:
        trigger = ByNeed(_movePooTrigger, _movePeeTrigger, _moveVomitTrigger);
        break;
    case State::Waiting:
        // With a need of Pee this yields _waitPeeTrigger, the second argument.
        trigger = ByNeed(_waitPooTrigger, _waitPeeTrigger, _waitVomitTrigger);
        break;
    case State::Interacting:
        trigger = ByNeed(_pooTrigger, _peeTrigger, _vomitTrigger);
        break;
    case State::NotAppointedInteraction:
        trigger = ByNeed(_failPooTrigger, _failPeeTrigger, _failVomitTrigger);
        break;
    case State::WalkingToExit:
        trigger = &_moveTrigger;
        break;
    // Both ways of running off share one trigger, whatever the need.
    case State::RunningToExit:
    case State::RunAway:
        trigger = &_failWalkTrigger;
        break;
    case State::Initial:
    case State::Spawning:
    case State::Despawning:
        break;
    }
    // Null here means a state with no trigger, or a need that could not be read; either way
    // nothing is fired.
    if (auto* animator = _animator.Get(); animator && trigger) animator->SetTrigger(*trigger);
}

// Poo and Pee by name; any other need counts as Vomit. It runs inside the customer's state
// change, so a missing need is an error line rather than an exception that would stop the
// customer's own step.
const std::string* CustomerAnimatorView::ByNeed(const std::string& poo, const std::string& pee,
                                                const std::string& vomit) const {
    if (!_need) {
        Engine::Log::Error("[CustomerAnimatorView] No customer need to choose the animation by on '" +
                           gameObject().Name() + "'");
        return nullptr;
    }
    // Returns the address of a reference argument, so callers must pass strings that outlive the
    // call, as the member triggers do; a temporary would leave the pointer dangling.
    switch (_need->Value()) {
    case ENeedType::Poo:
        return &poo;
    case ENeedType::Pee:
        return &pee;
    default:
        return &vomit;
    }
}

} // namespace View::Animators
