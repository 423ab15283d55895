#pragma once
// A multicast callback list with value semantics: entries are kept in a shared vector that is
// never changed while shared, so an invocation walks the list as it was when it began and
// copying a list is cheap; a list that holds its vector alone changes it in place.
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Model::Observable {

// Identifies a handler: a member-function pointer, or any address the subscriber picks as a tag.
class HandlerKey {
public:
    HandlerKey() = default;

    template <class M>
    requires std::is_member_function_pointer_v<M>
    static HandlerKey Of(M method) {
        static_assert(sizeof(M) <= kMaxBytes, "member-function pointer too large for a handler key");
        HandlerKey key;
        std::memcpy(key._bytes.data(), &method, sizeof(M));
        key._type = &typeid(M);
        return key;
    }

    static HandlerKey Of(const void* tag) {
        HandlerKey key;
        std::memcpy(key._bytes.data(), &tag, sizeof(tag));
        key._type = &typeid(const void*);
        return key;
    }

    // The member-function pointer this key was made of; M must be the type it was made with.
    template <class M> M Method() const {
        M method;
        std::memcpy(&method, _bytes.data(), sizeof(M));
        return method;
    }

    bool operator==(const HandlerKey& other) const {
        if (_type == nullptr || other._type == nullptr) return _type == other._type && _bytes == other._bytes;
        return *_type == *other._type && _bytes == other._bytes;
    }

private:
    static constexpr size_t kMaxBytes = 2 * sizeof(void*);
    std::array<unsigned char, kMaxBytes> _bytes{};
    const std::type_info* _type = nullptr;
};

template <class... Args> class ListenerList {
public:
    using Handler = std::function<void(Args...)>;

    struct Entry {
        const void* subscriber;
        HandlerKey key;
        Handler handler;
        // A member function is called straight through its key, with no handler to reach: a
        // property written every frame calls its views without touching one more allocation.
        void* target = nullptr;
        void (*call)(const Entry&, Args...) = nullptr;
    };

    // Appends one entry; the same subscriber and key may be added more than once.
    void Add(const void* subscriber, HandlerKey key, Handler handler) {
        Writable().push_back(Entry{subscriber, key, std::move(handler)});
    }

    // A member function of the subscriber (or of one of its bases) as the handler.
    template <class S, class C, class R, class... P>
    requires std::is_convertible_v<S*, C*>
    void Add(S* subscriber, R (C::*method)(P...)) {
        C* target = subscriber;
        Writable().push_back(Entry{Identity(subscriber), HandlerKey::Of(method), nullptr, target,
                                   &CallMethod<C, R (C::*)(P...)>});
    }

    // Takes out the most recently added matching entry; nothing happens when there is none.
    void Remove(const void* subscriber, HandlerKey key) {
        if (!_entries) return;
        for (size_t i = _entries->size(); i-- > 0;) {
            const Entry& e = (*_entries)[i];
            if (e.subscriber != subscriber || !(e.key == key)) continue;
            std::vector<Entry>& entries = Writable();
            entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
            if (entries.empty()) _entries = nullptr;
            return;
        }
    }

    template <class S, class C, class R, class... P>
    requires std::is_convertible_v<S*, C*>
    void Remove(S* subscriber, R (C::*method)(P...)) { Remove(Identity(subscriber), HandlerKey::Of(method)); }

    bool Contains(const void* subscriber, HandlerKey key) const {
        if (!_entries) return false;
        for (const Entry& e : *_entries)
            if (e.subscriber == subscriber && e.key == key) return true;
        return false;
    }

    template <class S, class C, class R, class... P>
    requires std::is_convertible_v<S*, C*>
    bool Contains(S* subscriber, R (C::*method)(P...)) const {
        return Contains(Identity(subscriber), HandlerKey::Of(method));
    }

    // Calls every entry in order of addition over the list as it is now. Entries added or removed
    // by a handler take effect from the next invocation. An exception stops the walk.
    void Invoke(Args... args) const {
        std::shared_ptr<const std::vector<Entry>> snapshot = _entries;
        if (!snapshot) return;
        for (const Entry& e : *snapshot) {
            if (e.call) e.call(e, args...);
            else e.handler(args...);
        }
    }

    bool Empty() const { return !_entries || _entries->empty(); }
    size_t Count() const { return _entries ? _entries->size() : 0; }
    void Clear() { _entries.reset(); }

    // The address that stands for a subscriber: the whole object, whichever base it was seen through.
    template <class C> static const void* Identity(C* subscriber) {
        if constexpr (std::is_polymorphic_v<C>)
            return dynamic_cast<const void*>(subscriber);
        else
            return static_cast<const void*>(subscriber);
    }

private:
    template <class C, class M> static void CallMethod(const Entry& e, Args... args) {
        (static_cast<C*>(e.target)->*e.key.template Method<M>())(std::forward<Args>(args)...);
    }

    // The entries to change: in place while this list alone holds them (no copy of the list and
    // no invocation in progress shares them), else a copy of its own.
    std::vector<Entry>& Writable() {
        if (!_entries || _entries.use_count() > 1) {
            _entries = _entries ? std::make_shared<std::vector<Entry>>(*_entries)
                                : std::make_shared<std::vector<Entry>>();
        }
        // Made here as a non-const vector: only the shared view of it is const.
        return const_cast<std::vector<Entry>&>(*_entries);
    }

    std::shared_ptr<const std::vector<Entry>> _entries;
};

} // namespace Model::Observable
