#pragma once
// Simple motion of the shapes so that a player can tell what each actor is doing: a walking
// bob, a waiting idle, a using bounce, a failing shake and a toilet's reaction pulse.
//
// Which motion an object shows is chosen in one place, MotionOf: the current state of the
// nearest animator at or above it, read by the words of the state's name; where there is no
// animator, or its controller has no states, whether the nearest navigation agent walks or
// stands.
#include <glm/mat4x4.hpp>
#include <string_view>

namespace Engine {
class GameObject;
}

namespace Frontend::Scene {

enum class MotionKind { Still, Walk, Idle, Use, Fail, React };

// The motion for a drawn object.
MotionKind MotionOf(const Engine::GameObject& object);

// The motion an animator state shows, by the words of its name, whatever its case: "fail",
// "wrong" and "shake" shake; "walk", "move" and "run" walk; "wait" breathes; "use", "interact",
// "clean", "occupied", "busy", "poo", "pee" and "vomit" squat; "right", "react" and "happy"
// pulse. "idle", and a name without any of these words, shows no motion.
MotionKind MotionForState(std::string_view state);

// The extra local transform at a moment of game time; `phase` (0..1) keeps neighbours apart.
glm::mat4 Pose(MotionKind kind, double seconds, float phase);

} // namespace Frontend::Scene
