#include "Model/Mechanics/Boosters/Booster.h"

#include <engine/core/GameObject.h>

namespace Model::Mechanics::Boosters {

void Booster::SelfDestroy() {
    Engine::Destroy(&gameObject());
}

} // namespace Model::Mechanics::Boosters
