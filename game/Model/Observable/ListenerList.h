#pragma once
// A multicast callback list with value semantics: entries are kept in a shared block that is
// never changed while shared, so an invocation walks the list as it was when it began and
// copying a list is cheap; a list that holds its block alone changes it in place. A list is one
// allocation at most: thousands of views and properties hold one to a few entries each. A list
// whose only entry is a member function holds it in place, with no block: calling it then reads
// nothing beyond the list (thousands of countdowns tell one view each, every frame).
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>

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

    // The member-function pointer the key was made of; M must be the type it was made with.
    template <class M>
    requires std::is_member_function_pointer_v<M>
    M Method() const {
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
    using Caller = void (*)(void* target, const HandlerKey& key, Args... args);

    // Either a callable, or a member function called on its target: that one holds no callable
    // (a list of views' handlers then allocates nothing per entry, and copies without allocating).
    struct Entry {
        const void* subscriber;
        HandlerKey key;
        Handler handler;
        void* target = nullptr;
        Caller call = nullptr;

        void operator()(Args... args) const {
            if (call) call(target, key, args...);
            else handler(args...);
        }
    };

    ListenerList() = default;
    ListenerList(const ListenerList& other) : _block(other._block), _single(other._single) {
        if (_block) ++_block->shares;
    }
    ListenerList(ListenerList&& other) noexcept
        : _block(std::exchange(other._block, nullptr)), _single(std::exchange(other._single, Single{})) {}
    ListenerList& operator=(ListenerList other) noexcept {
        std::swap(_block, other._block);
        std::swap(_single, other._single);
        return *this;
    }
    ~ListenerList() { Release(_block); }

    // Appends one entry; the same subscriber and key may be added more than once.
    void Add(const void* subscriber, HandlerKey key, Handler handler) {
        Append(Entry{subscriber, key, std::move(handler)});
    }

    // A member function of the subscriber (or of one of its bases) as the handler.
    template <class S, class C, class R, class... P>
    requires std::is_convertible_v<S*, C*>
    void Add(S* subscriber, R (C::*method)(P...)) {
        C* target = subscriber;
        Single single{&CallMember<C, R (C::*)(P...)>, static_cast<void*>(target), HandlerKey::Of(method),
                      Identity(subscriber)};
        if (!_block && !_single.call) _single = single;
        else Append(Entry{single.subscriber, single.key, nullptr, single.target, single.call});
    }

    // Takes out the most recently added matching entry; nothing happens when there is none.
    void Remove(const void* subscriber, HandlerKey key) {
        if (_single.call) {
            if (_single.subscriber == subscriber && _single.key == key) _single = Single{};
            return;
        }
        for (size_t i = Count(); i-- > 0;) {
            const Entry& e = _block->Items()[i];
            if (e.subscriber != subscriber || !(e.key == key)) continue;
            Erase(i);
            return;
        }
    }

    template <class S, class C, class R, class... P>
    requires std::is_convertible_v<S*, C*>
    void Remove(S* subscriber, R (C::*method)(P...)) { Remove(Identity(subscriber), HandlerKey::Of(method)); }

    bool Contains(const void* subscriber, HandlerKey key) const {
        if (_single.call) return _single.subscriber == subscriber && _single.key == key;
        for (size_t i = 0; i < Count(); ++i) {
            const Entry& e = _block->Items()[i];
            if (e.subscriber == subscriber && e.key == key) return true;
        }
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
        if (_single.call) {
            // A copy, so that the handler may change or free the list.
            const Single single = _single;
            single.call(single.target, single.key, args...);
            return;
        }
        if (!_block) return;
        // Shared for the walk, so that a change made meanwhile goes to a copy.
        const ListenerList snapshot(*this);
        const Block& b = *snapshot._block;
        for (uint32_t i = 0; i < b.size; ++i)
            b.Items()[i](args...);
    }

    bool Empty() const { return Count() == 0; }
    size_t Count() const { return _single.call ? 1 : _block ? _block->size : 0; }
    void Clear() {
        Release(_block);
        _block = nullptr;
        _single = Single{};
    }

    // The address that stands for a subscriber: the whole object, whichever base it was seen through.
    template <class C> static const void* Identity(C* subscriber) {
        if constexpr (std::is_polymorphic_v<C>)
            return dynamic_cast<const void*>(subscriber);
        else
            return static_cast<const void*>(subscriber);
    }

private:
    // The one member-function entry of a list without a block; no entry while call is null.
    // What a call reads comes first, next to the block pointer.
    struct Single {
        Caller call = nullptr;
        void* target = nullptr;
        HandlerKey key;
        const void* subscriber = nullptr;
    };

    // The entries and the number of lists and invocations sharing them, in one allocation. Shared
    // entries are never changed: a list that changes them while shared takes a copy of its own.
    struct alignas(alignof(Entry)) Block {
        uint32_t shares = 1;
        uint32_t size = 0;
        uint32_t capacity = 0;

        Entry* Items() { return reinterpret_cast<Entry*>(this + 1); }
        const Entry* Items() const { return reinterpret_cast<const Entry*>(this + 1); }
    };

    template <class C, class M> static void CallMember(void* target, const HandlerKey& key, Args... args) {
        (static_cast<C*>(target)->*key.Method<M>())(std::forward<Args>(args)...);
    }

    static Block* Allocate(uint32_t capacity) {
        void* memory = ::operator new(sizeof(Block) + capacity * sizeof(Entry));
        Block* b = new (memory) Block;
        b->capacity = capacity;
        return b;
    }

    static void Release(Block* b) noexcept {
        if (!b || --b->shares > 0) return;
        std::destroy_n(b->Items(), b->size);
        b->~Block();
        ::operator delete(b);
    }

    // A block of its own with room for `capacity`, holding the entries except the one at `skip`.
    void Reallocate(uint32_t capacity, size_t skip = SIZE_MAX) {
        Block* fresh = Allocate(capacity);
        Block* old = _block;
        const bool alone = old && old->shares == 1;
        try {
            for (uint32_t i = 0; old && i < old->size; ++i) {
                if (i == skip) continue;
                Entry& e = old->Items()[i];
                if (alone)
                    new (fresh->Items() + fresh->size) Entry(std::move(e));
                else
                    new (fresh->Items() + fresh->size) Entry(e);
                ++fresh->size;
            }
        } catch (...) {
            Release(fresh);
            throw;
        }
        _block = fresh;
        Release(old);
    }

    // The entry held in place moves into a block of its own, ahead of the others to come.
    void Spill(uint32_t capacity) {
        Block* b = Allocate(capacity);
        new (b->Items()) Entry{_single.subscriber, _single.key, nullptr, _single.target, _single.call};
        b->size = 1;
        _block = b;
        _single = Single{};
    }

    void Append(Entry entry) {
        if (_single.call) Spill(2);
        const uint32_t size = static_cast<uint32_t>(Count());
        // Lists hold a handful of entries: grow by one at first, then by half.
        if (!_block || _block->shares > 1 || size == _block->capacity)
            Reallocate(size < 4 ? size + 1 : size + size / 2);
        new (_block->Items() + size) Entry(std::move(entry));
        ++_block->size;
    }

    void Erase(size_t i) {
        if (_block->size == 1) {
            Clear();
        } else if (_block->shares > 1) {
            Reallocate(_block->size - 1, i);
        } else {
            Entry* items = _block->Items();
            std::move(items + i + 1, items + _block->size, items + i);
            std::destroy_at(items + _block->size - 1);
            --_block->size;
        }
    }

    Block* _block = nullptr;
    Single _single;
};

} // namespace Model::Observable
