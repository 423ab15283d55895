#pragma once
// The sound output: one mono 48 kHz float queue on the default device. Without a device (no
// sound server, as under Xvfb) it stays silent and says so once in the log.
#include <SDL.h>

#include <vector>

namespace Frontend::Sdl {

class SdlAudio {
public:
    static constexpr int kSampleRate = 48000;

    SdlAudio();
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool IsOpen() const { return _device != 0; }
    void Queue(const std::vector<float>& samples);

private:
    SDL_AudioDeviceID _device = 0;
    bool _subsystem = false;
};

} // namespace Frontend::Sdl
