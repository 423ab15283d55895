#pragma once
// The base of every view: at its first frame it ties itself to its view model's lifetime
// notifications, binds when the view model is initialised, unbinds when it cleans up, and
// destroys its own object when the view model is torn down.
#include "ViewModel/Abstract/AViewModelBase.h"

#include <engine/core/Component.h>
#include <engine/core/Exceptions.h>
#include <engine/core/Ref.h>

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace Engine {
template <class T> class TypeBuilder;
}

namespace View::Abstract {

class AViewBase : public Engine::Component {
public:
    ViewModel::Abstract::AViewModelBase* BaseViewModel() const { return baseViewModel.Get(); }
    bool Initialized() const { return initialized; }
    int32_t SubscriptionsCounter() const { return subscriptionsCounter; }

    // The designer field of every view, for the Reflect of each view.
    template <class T> static void ReflectBase(Engine::TypeBuilder<T>& t) {
        t.Field("baseViewModel", &AViewBase::baseViewModel);
    }
    static void Reflect(Engine::TypeBuilder<AViewBase>& t);

protected:
    AViewBase() = default;

    // First frame: tie to the view model, and bind at once when it is already initialised.
    void Start() override;
    // Unties from the view model, releases the bindings and runs OnTornDown.
    void OnDestroy() override;

    // Throws when there is no live view model.
    virtual void Startup();
    // Views replace these: look properties up and subscribe, then set `initialized`; clear
    // `initialized`, unsubscribe and forget the properties.
    virtual void OnInitialized();
    virtual void OnCleanedUp();
    // Releases the bindings of a view destroyed while still bound, so that no property is left
    // holding a handler of a destroyed view.
    virtual void OnTornDown();
    virtual void SyncLifetimeWithVM();
    virtual void DesyncLifetimeWithVM();

    template <class T>
    void TryObtainProperty(const std::string& propertyID,
                           std::shared_ptr<Model::Observable::Abstract::IObservableProperty<T>>& property) {
        auto* vm = baseViewModel.Get();
        if (!vm) throw Engine::NullReferenceException("[ViewBase] ViewModel not specified: " + ShortName());
        vm->TryGetObservable<T>(propertyID, property, typeid(*this));
    }

    // Looks the property up and, when found, adds the view's handler to it.
    template <class T, class V>
    void BindProperty(const std::string& propertyID,
                      std::shared_ptr<Model::Observable::Abstract::IObservableProperty<T>>& property,
                      void (V::*handler)(const T&)) {
        static_assert(std::is_base_of_v<AViewBase, V>, "the handler must belong to the view");
        TryObtainProperty(propertyID, property);
        if (property) property->OnValueChanged().Add(static_cast<V*>(this), handler);
    }
    // Takes the handler off a held property and forgets the property.
    template <class T, class V>
    void UnbindProperty(std::shared_ptr<Model::Observable::Abstract::IObservableProperty<T>>& property,
                        void (V::*handler)(const T&)) {
        if (property) property->OnValueChanged().Remove(static_cast<V*>(this), handler);
        property = nullptr;
    }

    std::string ShortName() const;

    Engine::Ref<ViewModel::Abstract::AViewModelBase> baseViewModel;
    bool initialized = false;
    int32_t subscriptionsCounter = 0;
};

} // namespace View::Abstract
