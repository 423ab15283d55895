/*
 * Computes the click of a press as a fading 1 kHz sine.
 */
#include "frontend/audio/Sounds.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

namespace Frontend::Audio {

std::vector<float> PressTick() {
    constexpr int kRate = 48000;
    // 48000 * 30 / 1000 = 1440 samples, or 30 ms.
    constexpr int kLength = kRate * 30 / 1000;
    std::vector<float> samples(kLength);
    for (int i = 0; i < kLength; ++i) {
        float t = static_cast<float>(i) / kRate;
        // Squared below: halfway, 0.5 leaves a peak of 0.2 * 0.25 = 0.05.
        float fade = 1.f - static_cast<float>(i) / kLength;
        samples[static_cast<size_t>(i)] = 0.2f * fade * fade * std::sin(glm::two_pi<float>() * 1000.f * t);
    }
    return samples;
}

} // namespace Frontend::Audio
