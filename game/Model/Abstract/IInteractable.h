#pragma once
// Something an actor can be sent to.

namespace Model::Abstract {

class IActor;

class IInteractable {
public:
    virtual ~IInteractable() = default;

    // Whether this kind of actor can be paired with this target at all; false drops an offer
    // silently.
    virtual bool IsVisibleToActor(const IActor* actor) const = 0;
    // Whether the pairing is allowed right now; false is a refusal the player sees.
    virtual bool InteractionWithActorAllowed(const IActor* actor) const = 0;
};

} // namespace Model::Abstract
