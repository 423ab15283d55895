#include "engine/flow/MessageBroker.h"

#include <algorithm>

namespace Engine {

size_t detail::NextMessageTypeSlot() {
    static size_t next = 0;
    return next++;
}

// What Subscribe hands out: disposal finds the subscriber by id, if the broker is still there.
class BrokerSubscription : public IDisposable {
public:
    BrokerSubscription(std::weak_ptr<MessageBroker::Shared> shared, size_t slot, uint64_t id)
        : _shared(std::move(shared)), _slot(slot), _id(id) {}
    void Dispose() override {
        auto shared = _shared.lock();
        _shared.reset();
        if (shared) MessageBroker::Dispose(*shared, _slot, _id);
    }

private:
    std::weak_ptr<MessageBroker::Shared> _shared;
    size_t _slot;
    uint64_t _id;
};

MessageBroker::MessageBroker() : _shared(std::make_shared<Shared>()) {}

MessageBroker::~MessageBroker() = default;

MessageBroker::Channel::~Channel() {
    for (auto& s : subscribers)
        s.destroy(s.handler);
}

size_t MessageBroker::Channel::Live() const {
    return static_cast<size_t>(std::count_if(subscribers.begin(), subscribers.end(), [](const Subscriber& s) {
        return s.removedAt == kStillSubscribed;
    }));
}

DisposablePtr MessageBroker::Add(size_t slot, Subscriber subscriber) {
    auto& channels = _shared->channels;
    if (slot >= channels.size()) channels.resize(slot + 1);
    if (!channels[slot]) channels[slot] = std::make_unique<Channel>();
    subscriber.id = _shared->nextId++;
    subscriber.removedAt = kStillSubscribed;
    channels[slot]->subscribers.push_back(subscriber);
    return std::make_shared<BrokerSubscription>(_shared, slot, subscriber.id);
}

void MessageBroker::Dispose(Shared& shared, size_t slot, uint64_t id) {
    if (slot >= shared.channels.size() || !shared.channels[slot]) return;
    Channel& channel = *shared.channels[slot];
    auto& list = channel.subscribers;
    auto it = std::lower_bound(list.begin(), list.end(), id,
                               [](const Subscriber& s, uint64_t v) { return s.id < v; });
    if (it == list.end() || it->id != id || it->removedAt != kStillSubscribed) return;
    it->removedAt = shared.clock;
    if (channel.delivering > 0) {
        // A delivery may be walking the list, or running this very handler.
        channel.holes = true;
        return;
    }
    Subscriber gone = *it;
    list.erase(it);
    gone.destroy(gone.handler);
}

void MessageBroker::RemoveDisposed(Channel& channel) {
    channel.holes = false;
    std::vector<Subscriber> gone;
    auto& list = channel.subscribers;
    for (const Subscriber& s : list)
        if (s.removedAt != kStillSubscribed) gone.push_back(s);
    std::erase_if(list, [](const Subscriber& s) { return s.removedAt != kStillSubscribed; });
    // Only now: a handler's destructor may subscribe or dispose in turn.
    for (auto& s : gone)
        s.destroy(s.handler);
}

} // namespace Engine
