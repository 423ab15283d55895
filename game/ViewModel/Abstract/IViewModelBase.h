#pragma once
// How views, parent view models and the lifetime controller see a view model: its lifetime
// notifications, its parent link, and the observables and commands it publishes under text IDs.
#include "Model/Observable/Abstract/IObjectObservableProperty.h"
#include "Model/Observable/Abstract/IObservableProperty.h"
#include "Model/Observable/ListenerList.h"

#include <engine/core/Exceptions.h>
#include <engine/core/TypeName.h>

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace ViewModel::LifetimeManagement {
class LifetimeController;
}

namespace ViewModel::Abstract {

using CommandDelegate = std::function<void()>;
using CommandWithArgsDelegate = std::function<void(const std::vector<std::any>& args)>;
using LifetimeListeners = Model::Observable::ListenerList<>;

class IViewModelBase {
public:
    virtual ~IViewModelBase() = default;

    virtual bool Initialized() const = 0;
    // Lifetime notifications: change an entry in place or replace the list as a whole.
    virtual LifetimeListeners& OnInitialized() = 0;
    virtual void OnInitialized(LifetimeListeners listeners) = 0;
    virtual LifetimeListeners& OnCleanedUp() = 0;
    virtual void OnCleanedUp(LifetimeListeners listeners) = 0;
    virtual LifetimeListeners& OnTornDown() = 0;
    virtual void OnTornDown(LifetimeListeners listeners) = 0;
    virtual IViewModelBase* ParentVM() const = 0;
    virtual LifetimeManagement::LifetimeController* LifetimeController() const = 0;

    virtual void Startup(IViewModelBase* parentVM = nullptr) = 0;
    virtual void Initialize() = 0;
    virtual void Cleanup() = 0;
    virtual void TearDown() = 0;

    // Looks the key up; a missing key logs the two look-up errors (the second naming viewType)
    // and gives false and none. An entry that is not a property of exactly T throws
    // Engine::InvalidCastException.
    template <class T>
    bool TryGetObservable(const std::string& key,
                          std::shared_ptr<Model::Observable::Abstract::IObservableProperty<T>>& observable,
                          const std::type_info& viewType) {
        std::shared_ptr<Model::Observable::Abstract::IObjectObservableProperty> entry;
        if (!LookUpObservable(key, entry, &viewType)) {
            observable = nullptr;
            return false;
        }
        if (!entry) {
            observable = nullptr;
            return true;
        }
        auto typed = std::dynamic_pointer_cast<Model::Observable::Abstract::IObservableProperty<T>>(entry);
        if (!typed)
            throw Engine::InvalidCastException("Observable \"" + key + "\" of " +
                                               Engine::QualifiedTypeName(typeid(*this)) +
                                               " is not a property of " + Engine::QualifiedTypeName<T>());
        observable = std::move(typed);
        return true;
    }

    // The same look-up, untyped; a missing key logs only the first look-up error.
    virtual bool GetObjectObservable(
        const std::string& key,
        std::shared_ptr<Model::Observable::Abstract::IObjectObservableProperty>& observable) = 0;
    // The published command (possibly none); a missing key logs an error and gives none.
    virtual CommandDelegate TryGetCommand(const std::string& key) = 0;
    virtual CommandWithArgsDelegate GetCommandWithArguments(const std::string& key) = 0;

protected:
    // The untyped core of TryGetObservable: false (after logging) when the key is missing;
    // viewType, when given, names the asking view in the second error line.
    virtual bool
    LookUpObservable(const std::string& key,
                     std::shared_ptr<Model::Observable::Abstract::IObjectObservableProperty>& entry,
                     const std::type_info* viewType) = 0;
};

} // namespace ViewModel::Abstract
