#pragma once
// A uniform random pick from a list, drawn from the engine's one generator.
#include <engine/core/Random.h>

#include <climits>
#include <stdexcept>

namespace Extensions {

class IListExtensions {
public:
    // Each position is equally likely, so a value listed twice is drawn twice as often. An empty
    // list throws std::out_of_range.
    template <class List> static decltype(auto) RandomItem(List& list) {
        if (list.size() > static_cast<size_t>(INT_MAX))
            throw std::length_error("List too long for a random pick");
        const int index = Engine::Random::Range(0, static_cast<int>(list.size()));
        return list.at(static_cast<size_t>(index));
    }
};

} // namespace Extensions
