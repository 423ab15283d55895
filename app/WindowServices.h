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
    // Once the broker is there.
    void Subscribe(Engine::MessageBroker& broker) { _cues.Subscribe(broker); }
    void Play(SoundEffect effect) override;

    PlayerControls& Controls() { return _controls; }

private:
    WindowMode& _window;
    PlayerServices& _services;
    PlayerControls _controls;
    SoundBank _sounds;
    SoundCues _cues{*this};
};

} // namespace App
