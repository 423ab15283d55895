/*
 * Turns a published bool into an alpha fade of a canvas group. Initialization sets the starting
 * alpha, subscribes to the flag and runs the handler once; each later change kills the stored
 * sequence and builds a new one. Cleanup unsubscribes and leaves that sequence alone.
 */
#include "View/UI/FadeAnimationView.h"

#include <engine/content/ComponentRegistry.h>
#include <engine/core/Log.h>
#include <engine/tween/Sequence.h>
#include <engine/tween/TweenHelpers.h>
#include <engine/ui/CanvasGroup.h>

namespace View::UI {

void FadeAnimationView::Reflect(Engine::TypeBuilder<FadeAnimationView>& t) {
    ReflectBase(t);
    t.Field("_boolPropertyID", &FadeAnimationView::_boolPropertyID)
        .Field("_canvasGroup", &FadeAnimationView::_canvasGroup)
        .Field("_animationTime", &FadeAnimationView::_animationTime)
        .Field("_syncInteractable", &FadeAnimationView::_syncInteractable)
        .Field("_syncRaycasts", &FadeAnimationView::_syncRaycasts)
        .Field("_initialAlpha", &FadeAnimationView::_initialAlpha);
}

void FadeAnimationView::OnInitialized() {
    if (!_canvasGroup)
        Engine::Log::Error("[FadeAnimationView] No canvas group to fade on '" + gameObject().Name() + "'");
    // The flag is looked up first and subscribed to below by hand, because the starting alpha has
    // to be set before the handler runs.
    TryObtainProperty(_boolPropertyID, _boolProperty);
    if (_boolProperty) {
        // Gives the first fade its starting point: with the defaults and a true flag, alpha runs
        // from 0 to 1 over 0.4.
        if (auto* group = _canvasGroup.Get()) group->Alpha(_initialAlpha);
        _boolProperty->OnValueChanged().Add(this, &FadeAnimationView::OnQuestStateChanged);
        OnQuestStateChanged(_boolProperty->Value());
    }
    initialized = true;
}

// A fade in progress runs on.
void FadeAnimationView::OnCleanedUp() {
    initialized = false;
    UnbindProperty(_boolProperty, &FadeAnimationView::OnQuestStateChanged);
}

void FadeAnimationView::OnQuestStateChanged(const bool& fadeIn) {
    // Two live sequences would both write the group's alpha, so the earlier one goes first.
    if (_sequence) _sequence->Kill();
    auto* group = _canvasGroup.Get();
    if (!group) return;
    _sequence = Engine::Sequence::Create();
    _sequence->SetLink(this);
    // The callbacks run later, when the group may be gone, so they hold a reference they can test
    // instead of the raw pointer.
    Engine::Ref<Engine::CanvasGroup> ref(group);
    auto interactable = [ref](bool on) {
        return [ref, on] {
            if (ref) ref->Interactable(on);
        };
    };
    auto raycasts = [ref](bool on) {
        return [ref, on] {
            if (ref) ref->BlocksRaycasts(on);
        };
    };
    if (fadeIn) {
        _sequence->Append(Engine::DOFade(group, 1.f, _animationTime));
        if (_syncInteractable) _sequence->AppendCallback(interactable(true));
        if (_syncRaycasts) _sequence->AppendCallback(raycasts(true));
    } else {
        // Callbacks placed ahead of the fade switch input off before the alpha starts to drop; the
        // branch above appends them after it.
        if (_syncInteractable) _sequence->AppendCallback(interactable(false));
        if (_syncRaycasts) _sequence->AppendCallback(raycasts(false));
        _sequence->Append(Engine::DOFade(group, 0.f, _animationTime));
    }
}

} // namespace View::UI
