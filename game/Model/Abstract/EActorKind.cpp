/*
 * Gives each actor kind a fixed name; a value outside the four enumerators yields "?".
 */
#include "Model/Abstract/EActorKind.h"

namespace Model::Abstract {

const char* ToString(EActorKind kind) {
    switch (kind) {
    case EActorKind::Customer:
        return "Customer";
    case EActorKind::Cleaner:
        return "Cleaner";
    case EActorKind::Joker:
        return "Joker";
    case EActorKind::Paper:
        return "Paper";
    }
    return "?";
}

} // namespace Model::Abstract
