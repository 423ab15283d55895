#pragma once
// Walks a character over the ground from the on-screen joystick (Engine::Joystick): the stick's x
// drives world x and its y world z, at _speed units per second, through the character's body; the
// animator's "Blend" follows how far the stick is pushed, and the character faces where it walks
// (a released stick keeps the last facing). The animator is optional.
#include <engine/core/Component.h>
#include <engine/core/Ref.h>

namespace Engine {
class Animator;
class Rigidbody;
template <class T> class TypeBuilder;
} // namespace Engine

class PlayerController : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<PlayerController>& t);

protected:
    void Awake() override;
    void Update() override;

private:
    float _speed = 5.f;
    Engine::Ref<Engine::Animator> _animator;
    Engine::Ref<Engine::Rigidbody> _rigidbody;
};
