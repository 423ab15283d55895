#pragma once
// Advances the active sequences once per frame (a runtime frame hook); Runtime::Reset clears it.
#include <cstddef>
#include <memory>

namespace Engine {

class Sequence;

class TweenService {
public:
    static size_t ActiveCount();
    // Stops every sequence without running anything more.
    static void KillAll();

private:
    friend class Sequence;
    static void Add(std::shared_ptr<Sequence> sequence);
    static void Advance(float dt);
};

} // namespace Engine
