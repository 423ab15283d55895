#pragma once
// The concrete kinds of actor. Targets and managers that decide by kind ask IActor::ActorKind()
// rather than casting to the concrete class, so they need not know the actor classes.
namespace Model::Abstract {

enum class EActorKind { Customer, Cleaner, Joker, Paper };

// Cleaner, joker and paper carrier are staff members.
constexpr bool IsStaff(EActorKind kind) {
    return kind != EActorKind::Customer;
}

const char* ToString(EActorKind kind);

} // namespace Model::Abstract
