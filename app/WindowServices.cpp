/*
 * Passes the window's keys, frames and presses to the player's controls and plays sound effects
 * through the window's platform. Construction loads the sounds and hooks the window, while
 * Subscribe joins the broker later. Presses go to the controls first and reach the game only when
 * the controls decline them.
 */
#include "WindowServices.h"

#include "Guarded.h"

#include "Events/Levels.h"
#include "PlayControl.h"

#include "PlayerServices.h"
#include "WindowMode.h"
#include <engine/flow/MessageBroker.h>

namespace App {

WindowServices::WindowServices(WindowMode& window, PlayerServices& services, PlayControl& control,
                               const std::filesystem::path& content)
    : _window(window), _services(services), _controls(control, services.Settings(), services.Statistics(),
                                                      [&window] { window.TogglePlayerPause(); }) {
    _sounds.Load(content);
    // The handlers capture this object, so it must live as long as the window can call them.
    window.OnKey([this](const std::string& key) {
        const bool ours = _controls.Key(key);
        // Runs for every key, even one the controls did not take.
        _controls.Update();
        return ours;
    });
    window.OnFrame([this] { _controls.RefreshPanel(); });
    window.OnPress([this](glm::vec2 screen) {
        if (_controls.Press(screen)) return true;
        // The ripple shows where a press reaches the game, which a replay's viewer's never does.
        if (!_window.Replaying()) _services.Pressed(screen);
        return false;
    });
}

void WindowServices::Subscribe(Engine::MessageBroker& broker, bool openStatistics) {
    _cues.Subscribe(broker);
    if (!openStatistics) return;
    _subscriptions.Add(broker.Receive<Events::Levels::LevelLoadedEvent>().Subscribe(
        Guarded("Window services", [this](const auto&) {
            // Opened afresh, so that it shows the level just entered.
            if (_controls.StatisticsOpen()) _controls.Do(PlayerControls::Action::Statistics);
            // The action toggles: an open panel gets it twice, a closed one once.
            _controls.Do(PlayerControls::Action::Statistics);
        })));
}

void WindowServices::Play(SoundEffect effect) {
    const PlayerSettings& s = _services.Settings();
    // Settings are read at each play, so a changed volume applies from the next sound.
    std::vector<float> samples = _sounds.ToPlay(effect, s.volume, s.muted);
    if (!samples.empty()) _window.Window().GetPlatform().PlaySound(samples);
}

} // namespace App
