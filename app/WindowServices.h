#pragma once
// What the window adds to a run: the player's keys and buttons (pause, speeds, mute, the
// statistics panel), the sound effects through the window's audio at the player's volume, and
// the ripple under each press that reaches the game.
#include "PlayerControls.h"
#include "SoundBank.h"
#include "SoundCues.h"

#include <filesystem>
#include <memory>

namespace Engine {
class MessageBroker;
}

namespace App {

class PlayControl;
class PlayerServices;
class WindowMode;

class WindowServices final : public ISoundOutput {
public:
    WindowServices(WindowMode& window, PlayerServices& services, PlayControl& control,
                   const std::filesystem::path& content);
    ~WindowServices() { _subscriptions.Dispose(); }
    // Once the broker is there; with `openStatistics` the panel opens as each level comes up.
    void Subscribe(Engine::MessageBroker& broker, bool openStatistics = false);
    void Play(SoundEffect effect) override;

    PlayerControls& Controls() { return _controls; }

private:
    WindowMode& _window;
    PlayerServices& _services;
    PlayerControls _controls;
    SoundBank _sounds;
    SoundCues _cues{*this};
    Engine::CompositeDisposable _subscriptions;
};

} // namespace App
