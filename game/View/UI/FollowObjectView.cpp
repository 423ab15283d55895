#include "View/UI/FollowObjectView.h"

#include <engine/content/ComponentRegistry.h>
#include <engine/core/Log.h>
#include <engine/flow/DiContainer.h>
#include <engine/space/Camera.h>
#include <engine/space/Transform.h>
#include <engine/ui/RectTransform.h>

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
    TryObtainProperty(_transformToFollowPropertyID, _transformToFollow);
    if (!_canUpdatePositionPropertyID.empty())
        TryObtainProperty(_canUpdatePositionPropertyID, _canUpdatePosition);
    initialized = true;
}

void FollowObjectView::OnCleanedUp() {
    initialized = false;
    StopAllRoutines();
    _canUpdatePosition = nullptr;
    _transformToFollow = nullptr;
}

void FollowObjectView::LateUpdate() {
    if (!_transformToFollow) return;
    if (_canUpdatePosition && !_canUpdatePosition->Value()) return;
    Engine::GameObject* target = _transformToFollow->Value().Get();
    Engine::RectTransform* rect = _rectToUpdate.Get();
    Engine::Camera* camera = _camera.Get();
    if (!target || !rect || !camera) return;
    glm::vec3 point = target->transform().Position();
    point.y += _heightAboveTransform;
    glm::vec3 screen = camera->WorldToScreenPoint(point);
    rect->SetScreenPosition({screen.x, screen.y});
    rect->AnchoredPosition(rect->AnchoredPosition() + _screenOffset);
}

} // namespace View::UI
