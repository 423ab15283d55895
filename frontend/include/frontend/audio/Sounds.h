#pragma once
// The front end's few sounds, made on the spot as 48 kHz mono samples.
#include <vector>

namespace Frontend::Audio {

// A short soft tick for a press: 30 ms of a falling 1 kHz tone.
std::vector<float> PressTick();

} // namespace Frontend::Audio
