/*
 * Gives Object's destructor its single out-of-line definition.
 */
#include "engine/Object.h"

namespace Engine {
Object::~Object() = default;
}
