#pragma once
// First-play hints: on the game's first level, one short line on the level's canvas says what to
// do next, each until the player has done it once (the player's settings remember which). The
// line is an ordinary canvas text, so the window draws it and a headless run can read it; it is
// presentation only and changes nothing the game plays by.
#include <engine/core/Ref.h>
#include <engine/flow/Disposable.h>

#include <array>
#include <optional>
#include <string>

namespace Engine {
class MessageBroker;
class Text;
} // namespace Engine

namespace App {

struct PlayerSettings;

class FirstPlayHints {
public:
    enum class Hint { TapCustomer, TapToilet, CleanToilet, BuyGate };
    static constexpr std::array<Hint, 4> kAll{Hint::TapCustomer, Hint::TapToilet, Hint::CleanToilet,
                                              Hint::BuyGate};
    // The name kept in the settings' hintsDone, and what the player reads.
    static const char* Id(Hint hint);
    static const char* Text(Hint hint);
    static constexpr int kStepsBetweenLooks = 6;

    explicit FirstPlayHints(PlayerSettings& settings) : _settings(settings) {}
    // Its handlers go with it: the broker may outlive it.
    ~FirstPlayHints() { _subscriptions.Dispose(); }
    FirstPlayHints(const FirstPlayHints&) = delete;
    FirstPlayHints& operator=(const FirstPlayHints&) = delete;
    void Subscribe(Engine::MessageBroker& broker);
    // After each step: notes what the player has done, then shows the hint that fits now.
    void Update();

    // The hint on the canvas now, if any.
    std::optional<Hint> Shown() const { return _shown; }
    // The canvas text that shows it (empty outside the first level).
    Engine::Text* Label() const { return _label.Get(); }

private:
    void OnLevelLoaded(const std::string& scene);
    void Done(Hint hint);
    bool AllDone() const;
    void Show(std::optional<Hint> hint);

    PlayerSettings& _settings;
    Engine::CompositeDisposable _subscriptions;
    Engine::Ref<Engine::Text> _label;
    std::optional<Hint> _shown;
    long long _steps = 0;
};

} // namespace App
