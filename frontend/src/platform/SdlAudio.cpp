/*
 * Opens the default audio device through SDL and queues samples on it. Any failure to open is
 * logged and leaves the device id at 0, on which Queue does nothing.
 */
#include "SdlAudio.h"

#include <engine/core/Log.h>

#include <string>

namespace Frontend::Sdl {

namespace {
// At most a second waits in the queue, so a burst of presses never piles up sound.
constexpr Uint32 kMaxQueuedBytes = SdlAudio::kSampleRate * sizeof(float);
} // namespace

SdlAudio::SdlAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Engine::Log::Info(std::string("No sound: ") + SDL_GetError());
        return;
    }
    // Noted apart from the device, so the destructor gives the subsystem back even when no device
    // opened.
    _subsystem = true;
    SDL_AudioSpec wanted{};
    wanted.freq = kSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = 512;
    // No callback means samples are queued; allowing no changes makes SDL convert from this format
    // if the hardware differs.
    _device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (_device == 0) {
        Engine::Log::Info(std::string("No sound device: ") + SDL_GetError());
        return;
    }
    // SDL opens devices paused.
    SDL_PauseAudioDevice(_device, 0);
}

SdlAudio::~SdlAudio() {
    if (_device != 0) SDL_CloseAudioDevice(_device);
    if (_subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::Queue(const std::vector<float>& samples) {
    if (_device == 0 || samples.empty()) return;
    if (SDL_GetQueuedAudioSize(_device) > kMaxQueuedBytes) return;
    SDL_QueueAudio(_device, samples.data(), static_cast<Uint32>(samples.size() * sizeof(float)));
}

} // namespace Frontend::Sdl
