#pragma once
// Small view models and views for the presentation tests. Named (not anonymous) namespace, so
// that the qualified type names in log lines are predictable: "CoreTests.ProbeVM".
#include "Model/Observable/ObservableProperty.h"
#include "View/Abstract/AViewBase.h"
#include "View/Abstract/IViewModelSettable.h"
#include "ViewModel/Abstract/AViewModelBase.h"

#include <engine/content/ComponentRegistry.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace CoreTests {

using Model::Observable::MakeObservable;
using Model::Observable::Abstract::IObservableProperty;
using ViewModel::Abstract::AViewModelBase;

// Lines that probes write, in call order, shared by every probe of a test.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

class ProbeVM : public AViewModelBase {
public:
    std::function<void(ProbeVM&)> publish; // runs inside Initialize, before the base part
    int cleanups = 0;

    void Initialize() override {
        if (publish) publish(*this);
        AViewModelBase::Initialize();
    }
    void Cleanup() override {
        ++cleanups;
        Journal().push_back("vm cleanup");
        AViewModelBase::Cleanup();
    }

    using AViewModelBase::PublishCommand;
    using AViewModelBase::PublishCommandWithArguments;
    using AViewModelBase::PublishObservable;
    using AViewModelBase::TearDownObservable;
    using AViewModelBase::TryPollObservable;

    static void Reflect(Engine::TypeBuilder<ProbeVM>& t) { ReflectBase(t); }
};

// A flag view: records what it sees and when it binds and unbinds.
class ProbeView : public View::Abstract::AViewBase, public View::Abstract::IViewModelSettable {
public:
    std::string propertyId = "Flag";
    std::shared_ptr<IObservableProperty<bool>> bound;
    std::vector<bool> seen;
    int binds = 0, unbinds = 0;

    void SetBaseVM(AViewModelBase* vm) override { baseViewModel = vm; }
    // Ties to the view model once more, as a second first frame would.
    void Resync() { SyncLifetimeWithVM(); }
    // Called from OnTornDown with the counter as the destruction hook leaves it.
    std::function<void(int)> OnTornDownProbe;

    static void Reflect(Engine::TypeBuilder<ProbeView>& t) {
        ReflectBase(t);
        t.Field("propertyId", &ProbeView::propertyId);
    }

protected:
    void OnInitialized() override {
        ++binds;
        Journal().push_back("view bind");
        TryObtainProperty(propertyId, bound);
        if (bound) {
            bound->OnValueChanged().Add(this, &ProbeView::OnFlag);
            seen.push_back(bound->Value());
        }
        initialized = true;
    }
    void OnCleanedUp() override {
        ++unbinds;
        Journal().push_back("view unbind");
        initialized = false;
        if (bound) bound->OnValueChanged().Remove(this, &ProbeView::OnFlag);
        bound = nullptr;
    }
    void OnDestroy() override {
        Journal().push_back("view destroyed");
        AViewBase::OnDestroy();
    }
    void OnTornDown() override {
        AViewBase::OnTornDown();
        if (OnTornDownProbe) OnTornDownProbe(subscriptionsCounter);
    }

private:
    void OnFlag(const bool& value) { seen.push_back(value); }
};

inline void RegisterProbes() {
    auto& registry = Engine::ComponentRegistry::Instance();
    registry.Register<ProbeVM>();
    registry.Register<ProbeView>();
}

} // namespace CoreTests
