#include "View/UI/FollowObjectView.h"

#include <engine/content/ComponentRegistry.h>
#include <engine/core/Log.h>
#include <engine/flow/DiContainer.h>
#include <engine/space/Camera.h>
#include <engine/space/Transform.h>
#include <engine/ui/RectTransform.h>

#include <bit>
#include <cstdint>

namespace View::UI {

void FollowObjectView::Reflect(Engine::TypeBuilder<FollowObjectView>& t) {
    ReflectBase(t);
    t.Field("_canUpdatePositionPropertyID", &FollowObjectView::_canUpdatePositionPropertyID)
        .Field("_transformToFollowPropertyID", &FollowObjectView::_transformToFollowPropertyID)
        .Field("_rectToUpdate", &FollowObjectView::_rectToUpdate)
        .Field("_heightAboveTransform", &FollowObjectView::_heightAboveTransform)
        .Field("_screenOffset", &FollowObjectView::_screenOffset);
}

void FollowObjectView::Inject(Engine::DiContainer& container) {
    _camera = container.TryResolve<Engine::Camera>();
}

void FollowObjectView::OnInitialized() {
    if (!_camera)
        Engine::Log::Error("[FollowObjectView] No main camera to follow through on '" + gameObject().Name() +
                           "'");
    Unbind(); // bound once, however often it is told
    BindProperty(_transformToFollowPropertyID, _transformToFollow, &FollowObjectView::OnTargetChanged);
    _bound = _transformToFollow != nullptr;
    _target = _bound ? _transformToFollow->Value() : nullptr;
    if (!_canUpdatePositionPropertyID.empty())
        BindProperty(_canUpdatePositionPropertyID, _canUpdatePosition,
                     &FollowObjectView::OnCanUpdatePositionChanged);
    _canFollow = !_canUpdatePosition || _canUpdatePosition->Value();
    Wake();
    initialized = true;
}

void FollowObjectView::OnCleanedUp() {
    initialized = false;
    StopAllRoutines();
    Unbind();
}

void FollowObjectView::Unbind() {
    UnbindProperty(_canUpdatePosition, &FollowObjectView::OnCanUpdatePositionChanged);
    UnbindProperty(_transformToFollow, &FollowObjectView::OnTargetChanged);
    _bound = false;
    _target = nullptr;
    _canFollow = true;
}

void FollowObjectView::Watch(Engine::GameObject& target, Engine::RectTransform& rect, Engine::Camera& camera) {
    _targetWatch.Watch(&target.transform());
    _rectWatch.Watch(&rect.transform());
    _cameraWatch.Watch(&camera.transform());
}

void FollowObjectView::LateUpdate() {
    // Rests before it reads, so that a change made from here on (its own move of a rectangle
    // that carries the canvas, which then takes the offset again) wakes it for the next frame.
    Rest();
    if (!_bound || !_canFollow) return;
    Engine::GameObject* target = _target.Get();
    Engine::RectTransform* rect = _rectToUpdate.Get();
    Engine::Camera* camera = _camera.Get();
    if (!target || !rect || !camera) return;
    Watch(*target, *rect, *camera);
    glm::vec3 point = target->transform().Position();
    point.y += _heightAboveTransform;
    glm::vec3 screen = camera->WorldToScreenPoint(point);
    // A rectangle carrying its canvas keeps its place and only takes the offset.
    glm::vec2 placed = rect->AnchoredPositionAt({screen.x, screen.y}).value_or(rect->AnchoredPosition());
    glm::vec2 next = placed + _screenOffset;
    // Written only when it moves: a still rectangle's memory stays clean.
    if (std::bit_cast<uint64_t>(next) != std::bit_cast<uint64_t>(rect->AnchoredPosition()))
        rect->AnchoredPosition(next);
}

} // namespace View::UI
