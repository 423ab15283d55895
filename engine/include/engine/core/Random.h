#pragma once
// The one random generator of the game. Seedable, and the same sequence on every platform.
#include <cstdint>
#include <glm/vec3.hpp>

namespace Engine {

class Random {
public:
    static void Seed(uint64_t seed);
    // Uniform in [min, maxExclusive); returns min when the range is empty.
    static int Range(int min, int maxExclusive);
    // Uniform in [min, max], both ends included.
    static float Range(float min, float max);
    // Uniform in [0, 1], both ends included.
    static float Value();
    // A point inside the sphere of radius 1.
    static glm::vec3 InsideUnitSphere();
    // Raw 32 random bits.
    static uint32_t Next();

    // The generator's whole state, so that a run can be hashed and a recorded run restarted.
    struct GeneratorState {
        uint64_t state = 0;
        uint64_t increment = 0;
        bool operator==(const GeneratorState&) const = default;
    };
    static GeneratorState GetState();
    static void SetState(const GeneratorState& state);
};

} // namespace Engine
