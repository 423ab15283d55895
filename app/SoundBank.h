#pragma once
// The game's sound effects as samples, read once from content/sounds/<stem>.wav (48 kHz mono
// 16-bit PCM, as scripts/make-sounds.py writes them), ready for the window's audio: each at the
// player's volume, or nothing when muted. A file that is missing or not such a WAV is a warning
// and that effect stays silent.
#include "SoundCues.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace App {

class SoundBank {
public:
    static constexpr int kRate = 48000;
    static constexpr size_t kEffects = 7;

    // Samples in -1..1, or the reason the bytes are not a 48 kHz mono 16-bit PCM WAV.
    static std::optional<std::vector<float>> Decode(const std::string& bytes, std::string& whyNot);

    // Reads every effect from the content folder's sounds/.
    void Load(const std::filesystem::path& contentRoot);
    const std::vector<float>& Samples(SoundEffect effect) const;
    // What to play: the samples at the volume (0..1), or none when muted or silent.
    std::vector<float> ToPlay(SoundEffect effect, float volume, bool muted) const;

private:
    std::array<std::vector<float>, kEffects> _samples;
};

} // namespace App
