#pragma once
// One reactive value: every write stores it, calls the optional model write-back and then tells
// the typed and the untyped listeners. There is no equality check and no re-entrancy guard: a
// write made from a listener runs to completion inside the outer one.
//
// A property is shared, never copied: models create theirs with MakeObservable and hand out
// references; whoever must keep one alive (a view model publishing it) takes a share with Share().
#include "Model/Observable/Abstract/ICleanupable.h"
#include "Model/Observable/Abstract/IObjectObservableProperty.h"
#include "Model/Observable/Abstract/IObjectPropertyModifiedNotifiable.h"
#include "Model/Observable/Abstract/IObservableProperty.h"
#include "Model/Observable/Abstract/IPropertyModifiedNotifiable.h"
#include "Model/Observable/Abstract/IValuePollable.h"
#include "Model/Observable/ObservableValueTraits.h"

#include <engine/core/Exceptions.h>
#include <engine/core/TypeName.h>

#include <any>
#include <functional>
#include <memory>
#include <type_traits>

namespace Model::Observable {

// Writes the source's current value into newValue; returns whether it differs from previousValue.
template <class T> using PollDelegate = std::function<bool(const T& previousValue, T& newValue)>;

// Selects the constructor that pulls the value from a source function.
struct FromSourceTag {};
inline constexpr FromSourceTag FromSource{};

template <class T>
class ObservableProperty final : public Abstract::IObservableProperty<T>,
                                 public Abstract::IObjectObservableProperty,
                                 public Abstract::IValuePollable,
                                 public Abstract::IPropertyModifiedNotifiable<T>,
                                 public Abstract::IObjectPropertyModifiedNotifiable,
                                 public Abstract::ICleanupable,
                                 public std::enable_shared_from_this<ObservableProperty<T>> {
    static_assert(!std::is_same_v<T, std::any>, "an observable property needs a concrete value type");

public:
    using ModifyModelDelegate = std::function<void(const T&)>;
    using Listeners = typename Abstract::IObservableProperty<T>::Listeners;
    using ObjectListeners = Abstract::IObjectObservableProperty::ObjectListeners;

    explicit ObservableProperty(T value = T{}, PollDelegate<T> activePollDelegate = nullptr,
                                ModifyModelDelegate modifyModelDelegate = nullptr)
        : _value(std::move(value)), _modifyModelDelegate(Share(std::move(modifyModelDelegate))),
          _activePollDelegate(Share(std::move(activePollDelegate))) {}

    // Polls the source once at construction; nobody is notified.
    ObservableProperty(FromSourceTag, std::function<T()> pollDelegate,
                       ModifyModelDelegate modifyModelDelegate = nullptr)
        : _modifyModelDelegate(Share(std::move(modifyModelDelegate))),
          _activePollDelegate(Share(WrapSource(std::move(pollDelegate)))) {
        const T previous{};
        (*_activePollDelegate)(previous, _value);
    }

    ObservableProperty(const ObservableProperty&) = delete;
    ObservableProperty& operator=(const ObservableProperty&) = delete;

    bool IsActivePollable() const { return _activePollDelegate != nullptr; }
    bool IsModifyingModel() const { return _modifyModelDelegate != nullptr; }

    // Typed access.
    const T& Value() const override { return _value; }
    void Value(T value) override { Write(std::move(value)); }
    Listeners& OnValueChanged() override { return _onValueChanged; }
    const Listeners& OnValueChanged() const override { return _onValueChanged; }
    void OnValueChanged(Listeners listeners) override { _onValueChanged = std::move(listeners); }

    // Untyped access.
    std::any ObjectValue() const override { return ToObject(_value); }
    void ObjectValue(std::any value) override { Write(FromObject(value)); }
    ObjectListeners& OnObjectValueChanged() override { return _onObjectValueChanged; }
    const ObjectListeners& OnObjectValueChanged() const override { return _onObjectValueChanged; }
    void OnObjectValueChanged(ObjectListeners listeners) override {
        _onObjectValueChanged = std::move(listeners);
    }

    void NotifyPropertyChanged(T value) override { Write(std::move(value)); }
    void NotifyPropertyChanged(std::any value) override { Write(FromObject(value)); }

    // Pulls the source's value; only the typed listeners hear of a change.
    void Poll() override {
        auto poll = _activePollDelegate; // survives a Cleanup made by the poll function itself
        if (!poll) return;
        const T previous = _value;
        const bool changed = (*poll)(previous, _value);
        if (changed && !_onValueChanged.Empty()) {
            const T current = _value;
            _onValueChanged.Invoke(current);
        }
    }

    void RemoveAllListeners() override {
        _onValueChanged.Clear();
        _onObjectValueChanged.Clear();
    }

    // Back to a property built with no arguments.
    void Cleanup() override {
        _value = T{};
        _activePollDelegate.reset();
        _modifyModelDelegate.reset();
        RemoveAllListeners();
    }

private:
    void Write(T value) {
        _value = value;
        // Held locally so that a write-back which cleans the property up does not free itself.
        if (auto modify = _modifyModelDelegate) (*modify)(value);
        // Each step reads the stored value once, when it begins, and gives that to every entry.
        if (!_onValueChanged.Empty()) {
            const T current = _value;
            _onValueChanged.Invoke(current);
        }
        if (!_onObjectValueChanged.Empty()) {
            const std::any current = ToObject(_value);
            _onObjectValueChanged.Invoke(current);
        }
    }

    static std::any ToObject(const T& value) {
        if constexpr (detail::IsObjectReference<T>::value)
            if (detail::IsNone(value)) return {};
        return std::any(value);
    }

    static T FromObject(const std::any& value) {
        if (!value.has_value() || value.type() == typeid(std::nullptr_t)) {
            if constexpr (detail::IsObjectReference<T>::value)
                return T{};
            else
                throw Engine::NullReferenceException("Cannot write none into a property of " +
                                                     Engine::QualifiedTypeName<T>());
        }
        if (value.type() != typeid(T))
            throw Engine::InvalidCastException("Cannot cast " + Engine::QualifiedTypeName(value.type()) +
                                               " to " + Engine::QualifiedTypeName<T>());
        return std::any_cast<const T&>(value);
    }

    static PollDelegate<T> WrapSource(std::function<T()> source) {
        if (!source) throw Engine::ArgumentException("A polled property needs a source");
        return [source = std::move(source)](const T& previousValue, T& newValue) {
            newValue = source();
            return detail::Differs(newValue, previousValue);
        };
    }

    template <class F> static std::shared_ptr<const F> Share(F f) {
        return f ? std::make_shared<const F>(std::move(f)) : nullptr;
    }

    // What a write reads, in the order it reads it: thousands of countdowns write every frame.
    T _value{};
    std::shared_ptr<const ModifyModelDelegate> _modifyModelDelegate;
    Listeners _onValueChanged;
    ObjectListeners _onObjectValueChanged;
    std::shared_ptr<const PollDelegate<T>> _activePollDelegate;
};

// Shared ownership of a property handed out by reference. Throws Engine::InvalidOperationException
// when the property was not created by std::make_shared (a model keeping it by value).
template <class T>
std::shared_ptr<Abstract::IObservableProperty<T>> Share(Abstract::IObservableProperty<T>& property) {
    if (auto* concrete = dynamic_cast<ObservableProperty<T>*>(&property))
        if (auto owner = concrete->weak_from_this().lock()) return owner;
    throw Engine::InvalidOperationException("Observable property of " + Engine::QualifiedTypeName<T>() +
                                            " is not shared; create it with std::make_shared");
}

// The one way to make a property: shared from the start, so that Share() works on it.
template <class T, class... Args> std::shared_ptr<ObservableProperty<T>> MakeObservable(Args&&... args) {
    return std::make_shared<ObservableProperty<T>>(std::forward<Args>(args)...);
}

} // namespace Model::Observable
