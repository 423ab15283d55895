#pragma once
// Handles that end something when disposed (subscriptions), and groups of them.
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

using DisposablePtr = std::shared_ptr<IDisposable>;

// Runs an action once, on the first Dispose.
class ActionDisposable : public IDisposable {
public:
    explicit ActionDisposable(std::function<void()> action) : _action(std::move(action)) {}
    void Dispose() override {
        auto action = std::move(_action);
        _action = nullptr;
        if (action) action();
    }

private:
    std::function<void()> _action;
};

// Collects handles and disposes them all at once. Handles added after disposal are disposed at once.
class CompositeDisposable : public IDisposable {
public:
    CompositeDisposable() = default;
    CompositeDisposable(const CompositeDisposable&) = delete;
    CompositeDisposable& operator=(const CompositeDisposable&) = delete;

    void Add(DisposablePtr item) {
        if (!item) return;
        if (_disposed) item->Dispose();
        else _items.push_back(std::move(item));
    }
    void Dispose() override {
        if (_disposed) return;
        _disposed = true;
        auto items = std::move(_items);
        _items.clear();
        for (auto& i : items) i->Dispose();
    }
    bool IsDisposed() const { return _disposed; }
    size_t Count() const { return _items.size(); }

private:
    bool _disposed = false;
    std::vector<DisposablePtr> _items;
};

inline DisposablePtr AddTo(DisposablePtr item, CompositeDisposable& group) {
    group.Add(item);
    return item;
}

} // namespace Engine
