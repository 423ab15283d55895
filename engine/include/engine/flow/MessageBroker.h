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
    struct Channel {
        std::vector<Subscriber> subscribers; // in subscription order, ids rising
        int delivering = 0;                  // deliveries of this type in progress
        bool holes = false;                  // disposed during a delivery, not yet removed
        Channel() = default;
        Channel(const Channel&) = delete;
        Channel& operator=(const Channel&) = delete;
        ~Channel();
        size_t Live() const;
    };
    // Shared with the subscription handles, so that one disposed after the broker is gone does
    // nothing.
    struct Shared {
        std::vector<std::unique_ptr<Channel>> channels; // by type slot
        uint64_t clock = 0;
        uint64_t nextId = 1;
    };

    Channel* Find(size_t slot) const {
        const auto& channels = _shared->channels;
        return slot < channels.size() ? channels[slot].get() : nullptr;
    }

    void Deliver(Channel& channel, const void* message) {
        uint64_t now = ++_shared->clock;
        DeliveryScope scope(channel);
        // Subscribers added meanwhile come after these and are not this delivery's; every one
        // before them subscribed at an earlier clock. One disposed meanwhile is reached by the
        // publishes up to its disposal, this one included.
        size_t count = channel.subscribers.size();
        for (size_t i = 0; i < count; ++i) {
            const Subscriber& s = channel.subscribers[i];
            if (now <= s.removedAt) s.invoke(s.handler, message);
        }
    }

    struct DeliveryScope {
        Channel& channel;
        explicit DeliveryScope(Channel& c) : channel(c) { ++channel.delivering; }
        ~DeliveryScope() {
            if (--channel.delivering == 0 && channel.holes) RemoveDisposed(channel);
        }
    };
    static void RemoveDisposed(Channel& channel);
    static void Dispose(Shared& shared, size_t slot, uint64_t id);

    DisposablePtr Add(size_t slot, Subscriber subscriber);

    std::shared_ptr<Shared> _shared;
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
