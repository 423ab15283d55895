#include "engine/flow/MessageBroker.h"

#include <algorithm>

namespace Engine {

DisposablePtr MessageBroker::Add(std::type_index type, std::shared_ptr<void> handler) {
    auto sub = std::make_shared<Subscription>(Subscription{std::move(handler)});
    (*_channels)[type].push_back(sub);
    std::weak_ptr<Subscription> weakSub = sub;
    std::weak_ptr<Channels> weakChannels = _channels;
    // A delivery in progress works on its own copy of the list, so removal does not disturb it.
    return std::make_shared<ActionDisposable>([type, weakSub, weakChannels] {
        auto s = weakSub.lock();
        auto channels = weakChannels.lock();
        if (!s || !channels) return;
        auto it = channels->find(type);
        if (it == channels->end()) return;
        auto& list = it->second;
        list.erase(std::remove(list.begin(), list.end(), s), list.end());
    });
}

} // namespace Engine
