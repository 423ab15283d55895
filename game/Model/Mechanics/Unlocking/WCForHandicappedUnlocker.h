#pragma once
// Opens the level to handicapped customers. Designers call Unlock from the on-purchased hook of
// the level's accessible toilet, so that buying it brings them.
#include <engine/core/Component.h>
#include <engine/flow/MessageBroker.h>

namespace Engine {
template <class T> class TypeBuilder;
}

namespace Model::Mechanics::Unlocking {

class WCForHandicappedUnlocker : public Engine::Component {
public:
    void Inject(Engine::DiContainer& container) override;

    // Publishes WCForHandicappedUnlockEvent; the ledger records it in the level save.
    void Unlock();

    static void Reflect(Engine::TypeBuilder<WCForHandicappedUnlocker>& t);

private:
    Engine::MessageBroker* _messageBroker = nullptr;
};

} // namespace Model::Mechanics::Unlocking
