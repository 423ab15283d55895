#include "engine/core/Random.h"

#include <glm/geometric.hpp>

namespace Engine {
namespace {
// PCG32 (O'Neill): small, fast and its output does not depend on the standard library.
struct Pcg32 {
    uint64_t state = 0x853c49e6748fea9bULL;
    uint64_t inc = 0xda3e39cb94b95bdbULL;

    void Seed(uint64_t seed) {
        state = 0;
        inc = (seed << 1u) | 1u;
        Next();
        state += 0x853c49e6748fea9bULL + seed;
        Next();
    }
    uint32_t Next() {
        uint64_t old = state;
        state = old * 6364136223846793005ULL + inc;
        auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        auto rot = static_cast<uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }
};

Pcg32& Generator() {
    static Pcg32 gen;
    return gen;
}
} // namespace

void Random::Seed(uint64_t seed) { Generator().Seed(seed); }

uint32_t Random::Next() { return Generator().Next(); }

Random::GeneratorState Random::GetState() { return {Generator().state, Generator().inc}; }

void Random::SetState(const GeneratorState& state) {
    Generator().state = state.state;
    // PCG needs an odd increment; an even one would be a different, weaker generator.
    Generator().inc = state.increment | 1u;
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - min);
    // Rejection sampling keeps the draw unbiased.
    uint32_t limit = UINT32_MAX - UINT32_MAX % span;
    uint32_t r;
    do {
        r = Next();
    } while (r >= limit);
    return static_cast<int>(static_cast<int64_t>(min) + r % span);
}

float Random::Value() { return static_cast<float>(static_cast<double>(Next()) / static_cast<double>(UINT32_MAX)); }

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

glm::vec3 Random::InsideUnitSphere() {
    for (;;) {
        glm::vec3 p(Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f));
        if (glm::dot(p, p) <= 1.f) return p;
    }
}

} // namespace Engine
