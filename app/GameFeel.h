#pragma once
// The small touches of the window: a "+N" that rises and fades above the exit when a customer
// pays, a ripple where a press lands, a banner when a level's gate is bought, and on the last
// level (whose gate plays it again) a closing message that every level is done. All of it is
// canvas text and pictures on a canvas of its own that outlives level loads, driven by the
// broker's events and the window's presses, and animated by the window's frame time: nothing
// the game plays by reads it, and headless runs make none.
#include <engine/core/Ref.h>
#include <engine/flow/Disposable.h>

#include <glm/vec2.hpp>
#include <string>
#include <vector>

namespace Engine {
class Canvas;
class GameObject;
class MessageBroker;
} // namespace Engine

namespace App {

class GameFeel {
public:
    static constexpr const char* kLevelComplete = "Level complete!";
    static constexpr const char* kAllLevelsDone = "Every level is done. Thank you for playing!";
    // A sprite name: the front end reads sprites/<name>.png from the content.
    static constexpr const char* kRippleSprite = "ripple";

    enum class Kind { Income, Ripple, Banner };
    struct Effect {
        Kind kind;
        Engine::Ref<Engine::GameObject> object;
        glm::vec2 start{0.f};
        float age = 0.f;
        float duration = 1.f;
    };

    GameFeel() = default;
    ~GameFeel();
    GameFeel(const GameFeel&) = delete;
    GameFeel& operator=(const GameFeel&) = delete;

    void Subscribe(Engine::MessageBroker& broker);
    // A press landed here (screen pixels, origin bottom left).
    void Ripple(glm::vec2 screen);
    // Moves and fades every effect on by the frame's seconds; those that are over go.
    void Update(float seconds);

    const std::vector<Effect>& Effects() const { return _effects; }

private:
    void Income(int amount);
    void Banner(const std::string& text, float seconds);
    void OnGateBought();
    Engine::Canvas* Canvas();
    void Add(Kind kind, Engine::GameObject* object, glm::vec2 start, float duration);
    void Animate(Effect& effect) const;

    Engine::CompositeDisposable _subscriptions;
    Engine::Ref<Engine::Canvas> _canvas;
    std::vector<Effect> _effects;
};

} // namespace App
