/*
 * Gives Object its destructor an out-of-line definition in this source file.
 */
#include "engine/core/Object.h"

namespace Engine {
Object::~Object() = default;
}
