#pragma once
// The game's sound effects follow its published events: one small listener between the broker
// and a sound output (the window's audio), so that neither the game nor the front end knows the
// other. Headless runs make no output and hear nothing.
#include <engine/flow/Disposable.h>

namespace Engine {
class MessageBroker;
}

namespace App {

// One effect each; its sound is content/sounds/<FileStem>.wav (made by scripts/make-sounds.py).
enum class SoundEffect {
    Payment,
    Purchase,
    RightSelection,
    WrongSelection,
    CustomerGaveUp,
    ToiletInUse,
    BoosterCaught
};

const char* FileStem(SoundEffect effect);

class ISoundOutput {
public:
    virtual ~ISoundOutput() = default;
    virtual void Play(SoundEffect effect) = 0;
};

class SoundCues {
public:
    explicit SoundCues(ISoundOutput& output) : _output(output) {}
    // Its handlers go with it: the broker may outlive it.
    ~SoundCues() { _subscriptions.Dispose(); }
    SoundCues(const SoundCues&) = delete;
    SoundCues& operator=(const SoundCues&) = delete;
    void Subscribe(Engine::MessageBroker& broker);

private:
    ISoundOutput& _output;
    Engine::CompositeDisposable _subscriptions;
};

} // namespace App
