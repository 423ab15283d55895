#pragma once
// The base of every view model: a scene component that publishes observable properties and
// commands of its model under text IDs, and tells its views when it is initialised, cleaned up
// and torn down. Subclasses publish in Initialize and call the base Initialize last; they call
// the base Cleanup first and then tear their properties down.
#include "Model/Observable/Abstract/ICleanupable.h"
#include "Model/Observable/Abstract/IValuePollable.h"
#include "Model/Observable/ObservableProperty.h"
#include "ViewModel/Abstract/IViewModelBase.h"

#include <engine/core/Component.h>
#include <engine/core/GameObject.h>
#include <engine/core/Ref.h>
#include <engine/space/Transform.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
template <class T> class TypeBuilder;
}

namespace ViewModel::Abstract {

class AViewModelBase : public Engine::Component, public IViewModelBase {
public:
    using IObjectObservableProperty = Model::Observable::Abstract::IObjectObservableProperty;
    template <class T> using IObservableProperty = Model::Observable::Abstract::IObservableProperty<T>;

    ~AViewModelBase() override;

    bool Initialized() const override { return initialized; }
    void Initialized(bool value) { initialized = value; }
    LifetimeListeners& OnInitialized() override { return _onInitialized; }
    void OnInitialized(LifetimeListeners listeners) override { _onInitialized = std::move(listeners); }
    LifetimeListeners& OnCleanedUp() override { return _onCleanedUp; }
    void OnCleanedUp(LifetimeListeners listeners) override { _onCleanedUp = std::move(listeners); }
    LifetimeListeners& OnTornDown() override { return _onTornDown; }
    void OnTornDown(LifetimeListeners listeners) override { _onTornDown = std::move(listeners); }
    IViewModelBase* ParentVM() const override { return _parentVM.Get(); }
    LifetimeManagement::LifetimeController* LifetimeController() const override {
        return _lifetimeController.get();
    }

    // The parent must be a live view model component (or none).
    void Startup(IViewModelBase* parentVM = nullptr) override;
    void Initialize() override;
    void Cleanup() override;
    void TearDown() override;

    bool GetObjectObservable(const std::string& key,
                             std::shared_ptr<IObjectObservableProperty>& observable) override;
    CommandDelegate TryGetCommand(const std::string& key) override;
    CommandWithArgsDelegate GetCommandWithArguments(const std::string& key) override;

    // Designer hooks may call these by name; subclasses add them to their own Reflect with this.
    template <class T> static void ReflectBase(Engine::TypeBuilder<T>& t) {
        t.Method("Initialize", &AViewModelBase::Initialize)
            .Method("Cleanup", &AViewModelBase::Cleanup)
            .Method("TearDown", &AViewModelBase::TearDown);
    }
    static void Reflect(Engine::TypeBuilder<AViewModelBase>& t);

protected:
    AViewModelBase() = default;

    // Tears the view model down and drops every lifetime listener.
    void OnDestroy() override;

    bool LookUpObservable(const std::string& key, std::shared_ptr<IObjectObservableProperty>& entry,
                          const std::type_info* viewType) override;

    // A key already present logs an error and throws Engine::ArgumentException; the first entry stays.
    void PublishObservable(const std::string& key, std::shared_ptr<IObjectObservableProperty> observable);
    template <class T>
    void PublishObservable(const std::string& key,
                           const std::shared_ptr<IObservableProperty<T>>& observable) {
        std::shared_ptr<IObjectObservableProperty> untyped;
        if (observable) {
            untyped = std::dynamic_pointer_cast<IObjectObservableProperty>(observable);
            if (!untyped)
                throw Engine::InvalidCastException("Observable \"" + key + "\" has no untyped view");
        }
        PublishObservable(key, std::move(untyped));
    }
    void PublishCommand(const std::string& key, CommandDelegate command);
    void PublishCommandWithArguments(const std::string& key, CommandWithArgsDelegate command);
    void UnpublishObservables() { observables.clear(); }
    void UnpublishCommands() {
        commands.clear();
        commandsWithArguments.clear();
    }

    // Polls the property once when it is one; a property that cannot poll throws.
    template <class T> void TryPollObservable(IObservableProperty<T>* observableProperty) {
        if (!observableProperty) return;
        auto* pollable = dynamic_cast<Model::Observable::Abstract::IValuePollable*>(observableProperty);
        if (!pollable)
            throw Engine::InvalidCastException("Observable property of " + Engine::QualifiedTypeName<T>() +
                                               " cannot be polled");
        pollable->Poll();
    }

    // Resets the property and detaches every listener, whoever added it (the model's own too),
    // then forgets it. A field that holds none is left alone.
    template <class T> void TearDownObservable(std::shared_ptr<IObservableProperty<T>>& observableProperty) {
        if (!observableProperty) return;
        // Nearly always the one concrete property, told by its type alone: the cast across its
        // many bases was a tenth of the teardown of a level with thousands of view models.
        IObservableProperty<T>* property = observableProperty.get();
        auto* cleanupable = typeid(*property) == typeid(Model::Observable::ObservableProperty<T>)
                                ? static_cast<Model::Observable::ObservableProperty<T>*>(property)
                                : dynamic_cast<Model::Observable::Abstract::ICleanupable*>(property);
        if (!cleanupable)
            throw Engine::InvalidCastException("Observable property of " + Engine::QualifiedTypeName<T>() +
                                               " cannot be cleaned up");
        cleanupable->Cleanup();
        observableProperty = nullptr;
    }

    // The model a view model shows: the first component of the root's object that is a T. No
    // root, or no such component, throws Engine::NullReferenceException naming the field.
    template <class T> T& ModelOn(Engine::Transform* root, const char* field) const {
        T* model = root ? root->gameObject().GetComponent<T>() : nullptr;
        if (!model) throw Engine::NullReferenceException(MissingModel(field, Engine::ShortTypeName<T>()));
        return *model;
    }
    // A designer-set model reference that must be there.
    template <class T> T& Required(const Engine::Ref<T>& model, const char* field) const {
        if (!model) throw Engine::NullReferenceException(MissingModel(field, Engine::ShortTypeName<T>()));
        return *model;
    }

    // The messages name the concrete view model.
    std::string ShortName() const;
    std::string QualifiedName() const;

    bool initialized = false;

private:
    std::string MissingModel(const char* field, const std::string& model) const;

    Engine::Ref<IViewModelBase> _parentVM;
    LifetimeListeners _onInitialized;
    LifetimeListeners _onCleanedUp;
    LifetimeListeners _onTornDown;
    std::shared_ptr<LifetimeManagement::LifetimeController> _lifetimeController;
    bool _destroying = false; // in OnDestroy, after which the lifetime lists are dropped

protected:
    // What a view model publishes, by key in order of publication: a handful each, so a list
    // searched in place, one allocation for thousands of view models rather than one per entry.
    template <class V> using Published = std::vector<std::pair<std::string, V>>;
    template <class V> static const V* Find(const Published<V>& list, const std::string& key) {
        for (const auto& [k, v] : list)
            if (k == key) return &v;
        return nullptr;
    }

    Published<std::shared_ptr<IObjectObservableProperty>> observables;
    Published<CommandDelegate> commands;
    Published<CommandWithArgsDelegate> commandsWithArguments;
};

} // namespace ViewModel::Abstract
