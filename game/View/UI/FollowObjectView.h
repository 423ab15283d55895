#pragma once
// Keeps a canvas element over an object of the world: every frame, after the frame's movement,
// the element's pivot goes to where a point above the object shows through the main camera.
// An optional flag holds it where it is while false. Both properties are bound: the frame reads
// the target and the flag from the view itself, not from the properties. Between changes it
// rests: it watches the target, the camera and its own rectangle, and a frame with none of them
// changed would put the element where it is.
#include "View/Abstract/AViewBase.h"
#include "View/Abstract/IViewModelSettable.h"

#include <engine/space/TransformWatch.h>

#include <glm/vec2.hpp>

namespace Engine {
class Camera;
class RectTransform;
} // namespace Engine

namespace View::UI {

class FollowObjectView : public Abstract::AViewBase, public Abstract::IViewModelSettable {
public:
    void Inject(Engine::DiContainer& container) override;
    void SetBaseVM(ViewModel::Abstract::AViewModelBase* vm) override { baseViewModel = vm; }
    // The object followed now, or null while nothing is bound or the object is gone.
    Engine::GameObject* Followed() const {
        return _transformToFollow ? _transformToFollow->Value().Get() : nullptr;
    }

    static void Reflect(Engine::TypeBuilder<FollowObjectView>& t);

protected:
    void OnInitialized() override;
    void OnCleanedUp() override;
    void LateUpdate() override;

private:
    void Unbind();
    void OnTargetChanged(const Engine::Ref<Engine::GameObject>& target) {
        _target = target;
        Wake();
    }
    void OnCanUpdatePositionChanged(const bool& canUpdate) {
        _canFollow = canUpdate;
        Wake();
    }
    void Watch(Engine::GameObject& target, Engine::RectTransform& rect, Engine::Camera& camera);

    // What every frame reads comes first, side by side; the property ids are read once.
    Engine::Ref<Engine::GameObject> _target; // the bound target's value
    bool _bound = false;                     // a target property is bound
    bool _canFollow = true;                  // the flag's value, true without a flag
    Engine::Ref<Engine::RectTransform> _rectToUpdate;
    Engine::Ref<Engine::Camera> _camera;
    float _heightAboveTransform = 2.75f;
    glm::vec2 _screenOffset{0.f};
    Engine::TransformWatch _targetWatch{*this};
    Engine::TransformWatch _rectWatch{*this};
    Engine::TransformWatch _cameraWatch{*this};
    std::shared_ptr<Model::Observable::Abstract::IObservableProperty<Engine::Ref<Engine::GameObject>>>
        _transformToFollow;
    std::shared_ptr<Model::Observable::Abstract::IObservableProperty<bool>> _canUpdatePosition;
    std::string _canUpdatePositionPropertyID;
    std::string _transformToFollowPropertyID;
};

} // namespace View::UI
