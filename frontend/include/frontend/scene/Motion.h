#pragma once
// Simple motion of the shapes so that a player can tell what each actor is doing: a walking
// bob, a waiting idle, a using bounce, a failing shake and a toilet's reaction pulse.
//
// Which motion an object shows is chosen in one place, MotionOf. Today it reads what the
// engine has: an actor's navigation agent walking or standing. When animators carry a state
// graph, MotionOf reads the animator's current state instead; Pose stays as it is.
#include <glm/mat4x4.hpp>

namespace Engine {
class GameObject;
}

namespace Frontend::Scene {

enum class MotionKind { Still, Walk, Idle, Use, Fail, React };

// The motion for a drawn object: that of the nearest actor at or above it.
MotionKind MotionOf(const Engine::GameObject& object);

// The extra local transform at a moment of game time; `phase` (0..1) keeps neighbours apart.
glm::mat4 Pose(MotionKind kind, double seconds, float phase);

} // namespace Frontend::Scene
