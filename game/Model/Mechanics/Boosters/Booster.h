#pragma once
// A booster wandering the level; tapping it starts a boost.
#include <engine/core/Component.h>

namespace Model::Mechanics::Boosters {

class Booster : public Engine::Component {
public:
    // Destroys the booster's object.
    void SelfDestroy();
};

} // namespace Model::Mechanics::Boosters
