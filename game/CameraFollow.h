#pragma once
// Keeps its object (as a rule the camera) at the offset from a target that it had at its first
// frame, once every object's per-frame work is done. The rotation is never changed; a target that
// is gone leaves the follower where it was.
#include <engine/core/Component.h>
#include <engine/core/Ref.h>

#include <glm/vec3.hpp>

namespace Engine {
template <class T> class TypeBuilder;
}

class CameraFollow : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<CameraFollow>& t);

protected:
    void Start() override;
    void LateUpdate() override;

private:
    Engine::Ref<Engine::GameObject> _target;
    // The follower's position minus the target's, taken at the first frame.
    glm::vec3 _offset{0.f};
    bool _following = false;
};
