/*
 * Keeps subscribers in one channel per message type slot and lets them come and go while a message
 * is being delivered. Outside a delivery, a new subscriber enters the main list and a disposed one
 * is destroyed at once. During one, additions wait in the joining list and removals are only
 * stamped with the clock, until Settle merges and purges.
 */
#include "engine/flow/MessageBroker.h"

#include <algorithm>

namespace Engine {

// Hands out 0, 1, 2 and so on; Add uses a slot as an index into the channel list.
size_t detail::NextMessageTypeSlot() {
    static size_t next = 0;
    return next++;
}

// What Subscribe hands out: disposal finds the subscriber by id, if the broker is still there.
class BrokerSubscription : public IDisposable {
public:
    BrokerSubscription(std::weak_ptr<MessageBroker*> broker, size_t slot, uint64_t id)
        : _broker(std::move(broker)), _slot(slot), _id(id) {}
    void Dispose() override {
        auto broker = _broker.lock();
        // Dropping the link makes a second Dispose do nothing.
        _broker.reset();
        if (broker) (*broker)->Dispose(_slot, _id);
    }

private:
    std::weak_ptr<MessageBroker*> _broker;
    size_t _slot;
    uint64_t _id;
};

// The broker owns this shared pointer to itself; subscriptions hold it weakly and so can tell when
// the broker is gone.
MessageBroker::MessageBroker() : _self(std::make_shared<MessageBroker*>(this)) {}

MessageBroker::~MessageBroker() = default;

MessageBroker::Channel::~Channel() {
    for (auto& s : subscribers)
        if (s.handler) s.destroy(s.handler);
    for (auto& s : joining)
        if (s.handler) s.destroy(s.handler);
}

size_t MessageBroker::Channel::Live() const {
    auto live = [](const Subscriber& s) { return s.removedAt == kStillSubscribed; };
    return static_cast<size_t>(std::count_if(subscribers.begin(), subscribers.end(), live) +
                               std::count_if(joining.begin(), joining.end(), live));
}

void MessageBroker::DeliverToJoining(Channel& channel, size_t joined, uint64_t now, const void* message) {
    // By index: a handler may subscribe again, and the joining list may grow meanwhile.
    for (size_t i = 0; i < joined; ++i) {
        // Use this reference for nothing after the call, since a growing list may move its
        // elements.
        const Subscriber& s = channel.joining[i];
        // A subscriber removed at clock 7 still gets a message stamped 7, but not one stamped 8.
        if (now <= s.removedAt) s.invoke(s.handler, message);
    }
}

DisposablePtr MessageBroker::Add(size_t slot, Subscriber subscriber) {
    auto& channels = _channels;
    if (slot >= channels.size()) channels.resize(slot + 1);
    if (!channels[slot]) channels[slot] = std::make_unique<Channel>();
    // Ids only rise and entries are appended, so both lists stay sorted by id, as the binary
    // search in Dispose requires.
    subscriber.id = _nextId++;
    subscriber.removedAt = kStillSubscribed;
    Channel& channel = *channels[slot];
    // Appending to the main list now could reallocate it under the delivery that walks it.
    if (channel.delivering > 0) {
        channel.joining.push_back(subscriber);
        channel.unsettled = true;
    } else {
        channel.subscribers.push_back(subscriber);
    }
    return std::make_shared<BrokerSubscription>(_self, slot, subscriber.id);
}

void MessageBroker::Dispose(size_t slot, uint64_t id) {
    Channel* found = Find(slot);
    if (!found) return;
    Channel& channel = *found;
    auto byId = [](const Subscriber& s, uint64_t v) { return s.id < v; };
    auto* list = &channel.subscribers;
    auto it = std::lower_bound(list->begin(), list->end(), id, byId);
    // Joining ids are higher than those in the main list, so this list matters only when the first
    // search ran off the end.
    if (it == list->end() && !channel.joining.empty() && id >= channel.joining.front().id) {
        list = &channel.joining;
        it = std::lower_bound(list->begin(), list->end(), id, byId);
    }
    if (it == list->end() || it->id != id || it->removedAt != kStillSubscribed) return;
    it->removedAt = _clock;
    if (channel.delivering > 0) {
        // A delivery may be walking the list, or running this very handler.
        channel.unsettled = true;
        return;
    }
    // Copied first, because Compact may move or erase the entry. A null handler marks a place
    // whose handler is already dealt with.
    Subscriber gone = *it;
    it->handler = nullptr;
    ++channel.departed;
    // Of 8 entries, the fourth departure leaves the list alone (8 > 8 is false) and the fifth
    // compacts it, which spreads the cost of erasing.
    if (channel.departed * 2 > channel.subscribers.size()) Compact(channel);
    // Only now: a handler's destructor may subscribe or dispose in turn.
    gone.destroy(gone.handler);
}

void MessageBroker::Compact(Channel& channel) {
    std::erase_if(channel.subscribers, [](const Subscriber& s) { return !s.handler; });
    channel.departed = 0;
}

// Moves and erases entries, so it must not run while a delivery still walks the channel.
void MessageBroker::Settle(Channel& channel) {
    auto& list = channel.subscribers;
    list.insert(list.end(), channel.joining.begin(), channel.joining.end());
    channel.joining.clear();
    channel.unsettled = false;
    std::vector<Subscriber> gone;
    // Entries without a handler were destroyed by Dispose already; they are erased below but not
    // destroyed twice.
    for (const Subscriber& s : list)
        if (s.removedAt != kStillSubscribed && s.handler) gone.push_back(s);
    std::erase_if(list, [](const Subscriber& s) { return s.removedAt != kStillSubscribed; });
    channel.departed = 0;
    // Only now: a handler's destructor may subscribe or dispose in turn.
    for (auto& s : gone)
        s.destroy(s.handler);
}

} // namespace Engine
