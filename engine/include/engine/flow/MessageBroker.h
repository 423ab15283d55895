#pragma once
// Publish/subscribe keyed by the exact record type. Delivery is synchronous and depth-first:
// a handler may publish, and that inner delivery completes before the outer one goes on.
// A handler subscribed or disposed during a delivery takes effect from the next publish.
#include "engine/flow/Disposable.h"

#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

namespace Engine {

class MessageBroker;

template <class T> class MessageStream {
public:
    explicit MessageStream(MessageBroker& broker) : _broker(&broker) {}
    // Registers the handler for every later publication of exactly T.
    DisposablePtr Subscribe(std::function<void(const T&)> handler);

private:
    MessageBroker* _broker;
};

class MessageBroker {
public:
    MessageBroker() = default;
    MessageBroker(const MessageBroker&) = delete;
    MessageBroker& operator=(const MessageBroker&) = delete;

    template <class T> void Publish(const T& message) {
        auto it = _channels->find(typeid(T));
        if (it == _channels->end()) return;
        // The list as it was at the start of this delivery.
        auto snapshot = it->second;
        for (auto& sub : snapshot) (*static_cast<std::function<void(const T&)>*>(sub->handler.get()))(message);
    }

    template <class T> MessageStream<T> Receive() { return MessageStream<T>(*this); }

    // Handlers subscribed to T right now.
    template <class T> size_t SubscriberCount() const {
        auto it = _channels->find(typeid(T));
        return it == _channels->end() ? 0 : it->second.size();
    }

private:
    template <class T> friend class MessageStream;
    struct Subscription {
        std::shared_ptr<void> handler;
    };
    using Channel = std::vector<std::shared_ptr<Subscription>>;

    DisposablePtr Add(std::type_index type, std::shared_ptr<void> handler);

    using Channels = std::map<std::type_index, Channel>;
    // Shared so that a handle disposed after the broker is gone does nothing.
    std::shared_ptr<Channels> _channels = std::make_shared<Channels>();
};

template <class T> DisposablePtr MessageStream<T>::Subscribe(std::function<void(const T&)> handler) {
    return _broker->Add(typeid(T), std::make_shared<std::function<void(const T&)>>(std::move(handler)));
}

} // namespace Engine
