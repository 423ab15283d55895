#pragma once
// Publish/subscribe keyed by the exact record type. Delivery is synchronous and depth-first:
// a handler may publish, and that inner delivery completes before the outer one goes on.
// A handler subscribed or disposed during a delivery takes effect from the next publish (an
// inner one included): each publish reads the broker's clock, and a subscriber is reached by
// the publishes after its subscription and up to its disposal.
#include "engine/flow/Disposable.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

class MessageBroker;

namespace detail {
// A small number of its own for every message type: the broker's key for exactly that type.
size_t NextMessageTypeSlot();
template <class T> size_t MessageTypeSlot() {
    static const size_t slot = NextMessageTypeSlot();
    return slot;
}
} // namespace detail

template <class T> class MessageStream {
public:
    explicit MessageStream(MessageBroker& broker) : _broker(&broker) {}
    // Registers the handler (callable with const T&) for every later publication of exactly T.
    template <class F> DisposablePtr Subscribe(F&& handler);

private:
    MessageBroker* _broker;
};

class MessageBroker {
public:
    MessageBroker();
    ~MessageBroker();
    MessageBroker(const MessageBroker&) = delete;
    MessageBroker& operator=(const MessageBroker&) = delete;

    template <class T> void Publish(const T& message) {
        Channel* channel = Find(detail::MessageTypeSlot<std::remove_cv_t<T>>());
        if (channel && !channel->subscribers.empty()) Deliver(*channel, &message);
    }

    template <class T> MessageStream<T> Receive() { return MessageStream<T>(*this); }

    // Handlers subscribed to T right now.
    template <class T> size_t SubscriberCount() const {
        const Channel* channel = Find(detail::MessageTypeSlot<std::remove_cv_t<T>>());
        return channel ? channel->Live() : 0;
    }

private:
    template <class T> friend class MessageStream;
    friend class BrokerSubscription;
    static constexpr uint64_t kStillSubscribed = std::numeric_limits<uint64_t>::max();

    struct Subscriber {
        void (*invoke)(void* handler, const void* message);
        void (*destroy)(void* handler);
        void* handler;
        uint64_t id;
        uint64_t removedAt; // the clock when it was disposed
    };
    // While a delivery of its type runs, nothing moves a channel's list: subscribers made
    // meanwhile wait in `joining`, disposed ones stay in place, and both are settled once the
    // outermost delivery is done. A delivery walks the list with plain pointers.
    // Outside a delivery a disposed subscriber is freed at once but may stay in the list, its
    // handler gone, until the departed outnumber the rest: erasing each from the middle of
    // thousands (a level's teardown) was quadratic.
    struct Channel {
        std::vector<Subscriber> subscribers; // in subscription order, ids rising
        std::vector<Subscriber> joining;     // subscribed during a delivery, ids rising after those
        int delivering = 0;                  // deliveries of this type in progress
        bool unsettled = false;              // joined or disposed during a delivery
        size_t departed = 0;                 // disposed, freed, and still in the list
        Channel() = default;
        Channel(const Channel&) = delete;
        Channel& operator=(const Channel&) = delete;
        ~Channel();
        size_t Live() const;
    };
    Channel* Find(size_t slot) const { return slot < _channels.size() ? _channels[slot].get() : nullptr; }

    // Every subscriber in the list subscribed at an earlier clock; those that joined during an
    // outer delivery are reached too, those that join during this one are not. One disposed
    // meanwhile is reached by the publishes up to its disposal, this one included.
    void Deliver(Channel& channel, const void* message) {
        uint64_t now = ++_clock;
        DeliveryScope scope(channel);
        const Subscriber* s = channel.subscribers.data();
        for (const Subscriber* end = s + channel.subscribers.size(); s != end; ++s)
            if (now <= s->removedAt) s->invoke(s->handler, message);
        if (scope.joined > 0) DeliverToJoining(channel, scope.joined, now, message);
    }
    static void DeliverToJoining(Channel& channel, size_t joined, uint64_t now, const void* message);

    // Deliveries end in the reverse order they began, so each puts the count back as it found it.
    struct DeliveryScope {
        Channel& channel;
        int outer;
        size_t joined; // joined before this delivery began
        explicit DeliveryScope(Channel& c) : channel(c), outer(c.delivering), joined(c.joining.size()) {
            channel.delivering = outer + 1;
        }
        ~DeliveryScope() {
            channel.delivering = outer;
            if (outer == 0 && channel.unsettled) Settle(channel);
        }
    };
    static void Settle(Channel& channel);
    // Drops the departed whose handlers are freed; only outside a delivery.
    static void Compact(Channel& channel);
    void Dispose(size_t slot, uint64_t id);

    DisposablePtr Add(size_t slot, Subscriber subscriber);

    std::vector<std::unique_ptr<Channel>> _channels; // by type slot
    uint64_t _clock = 0;
    uint64_t _nextId = 1;
    // Held weakly by the subscription handles, so that one disposed after the broker is gone does
    // nothing. Last, so that it goes first.
    std::shared_ptr<MessageBroker*> _self;
};

template <class T> template <class F> DisposablePtr MessageStream<T>::Subscribe(F&& handler) {
    using Handler = std::decay_t<F>;
    static_assert(std::is_invocable_v<Handler&, const T&>, "a handler takes the message as const T&");
    MessageBroker::Subscriber s{};
    s.invoke = [](void* h, const void* m) { (*static_cast<Handler*>(h))(*static_cast<const T*>(m)); };
    s.destroy = [](void* h) { delete static_cast<Handler*>(h); };
    s.handler = new Handler(std::forward<F>(handler));
    return _broker->Add(detail::MessageTypeSlot<std::remove_cv_t<T>>(), s);
}

} // namespace Engine
