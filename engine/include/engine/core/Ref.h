/*
 * Pairs a raw pointer with its object's alive token; Get compares nothing else, handing the
 * pointer out only while the token is unexpired. An object queued for destruction therefore still
 * reads as present until it is freed.
 */
#pragma once
// A weak reference to a game object, component or interface of a component.
// It reads as empty once its object has been destroyed.
#include "engine/core/Object.h"

#include <type_traits>

namespace Engine {

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* ptr) { Reset(ptr); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : _ptr(other._ptr), _token(other._token) {}

    Ref& operator=(T* ptr) {
        Reset(ptr);
        return *this;
    }

    void Reset(T* ptr = nullptr) {
        _ptr = ptr;
        // A default token counts as expired, so a null ptr needs nothing more.
        _token.reset();
        if (!ptr) return;
        const Object* obj = nullptr;
        if constexpr (std::is_base_of_v<Object, T>) {
            obj = ptr;
        } else {
            static_assert(std::is_polymorphic_v<T>, "Ref<T> needs an Object or a polymorphic interface");
            // An interface need not derive from Object, so this casts sideways to the Object part
            // of the same instance; without one the reference stays empty.
            obj = dynamic_cast<const Object*>(ptr);
        }
        if (obj) _token = obj->AliveToken();
        else _ptr = nullptr;
    }

    T* Get() const { return _token.expired() ? nullptr : _ptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // References to two different freed objects compare equal, since both give null.
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

private:
    // Lets the converting constructor read another Ref's pointer and token.
    template <class U> friend class Ref;
    T* _ptr = nullptr;
    std::weak_ptr<void> _token;
};

} // namespace Engine
