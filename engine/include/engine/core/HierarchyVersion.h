#pragma once
// A number that moves on whenever any object gains or loses a component or a parent: a cache of
// look-ups along the hierarchy (a rectangle's canvas) compares it to know when to look again.
#include <cstdint>

namespace Engine {

class HierarchyVersion {
public:
    // Never 0, so that 0 can stand for "not looked up yet".
    static uint64_t Current() { return _current; }
    static void Advance() { ++_current; }

private:
    static inline uint64_t _current = 1;
};

} // namespace Engine
