#pragma once
// What the built-in player sees of the active level, and where a finger presses to hit one thing
// of it: the screen point of the main camera (an upright phone) where a press lands on that very
// thing before anything else, worked out from the positions of this moment.
#include <glm/vec2.hpp>
#include <optional>

namespace CompositionRoot::Settings {
class LevelSettings;
}
namespace Engine {
class Camera;
class Component;
class GameObject;
} // namespace Engine
namespace Model::Abstract {
class IActor;
}
namespace Model::Actors {
class Customer;
}
namespace Model::Data {
struct LevelSaveData;
}
namespace Model::Mechanics::Boosters {
class ValuesMultiplier;
}

namespace App {

using Point = std::optional<glm::vec2>;

struct LevelView {
    const Engine::Camera* camera = nullptr;
    const Model::Data::LevelSaveData* save = nullptr;
    const CompositionRoot::Settings::LevelSettings* settings = nullptr;
    const Model::Mechanics::Boosters::ValuesMultiplier* multiplier = nullptr;
    // What the selection holds now: a customer, a staff member or nothing.
    Model::Abstract::IActor* selected = nullptr;
    // Game seconds from one press of the player to its next.
    float pressSeconds = 0.f;
};

// Nothing to look at while no level is played (the bootstrap scene, a level without a camera).
std::optional<LevelView> Look();

// None when no such point shows: the thing is off screen, has no collider, or stands hidden.
Point TapPoint(const Engine::Camera& camera, const Engine::GameObject& target);
Point TapPoint(const Engine::Camera& camera, const Engine::Component& target);

// The waiting budget a customer has left, in its own units (a boost stretches them).
float TimeLeft(Model::Actors::Customer& customer, const LevelView& view);
// The same in game seconds, as a walk to the customer counts them.
float SecondsLeft(Model::Actors::Customer& customer, const LevelView& view);

} // namespace App
