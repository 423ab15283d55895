#include "WindowServices.h"

#include "PlayControl.h"
#include "PlayerServices.h"
#include "WindowMode.h"

namespace App {

WindowServices::WindowServices(WindowMode& window, PlayerServices& services, PlayControl& control,
                               const std::filesystem::path& content)
    : _window(window), _services(services), _controls(control, services.Settings(), services.Statistics(),
                                                      [&window] { window.TogglePlayerPause(); }) {
    _sounds.Load(content);
    window.OnKey([this](const std::string& key) {
        const bool ours = _controls.Key(key);
        _controls.Update();
        return ours;
    });
    window.OnPress([this](glm::vec2 screen) {
        if (_controls.Press(screen)) return true;
        _services.Pressed(screen);
        return false;
    });
}

void WindowServices::Play(SoundEffect effect) {
    const PlayerSettings& s = _services.Settings();
    std::vector<float> samples = _sounds.ToPlay(effect, s.volume, s.muted);
    if (!samples.empty()) _window.Window().GetPlatform().PlaySound(samples);
}

} // namespace App
