#include "View/Abstract/AViewBase.h"

#include "Extensions/StringExtensions.h"

#include <engine/content/ComponentRegistry.h>
#include <engine/core/Exceptions.h>
#include <engine/core/GameObject.h>
#include <engine/core/Log.h>

namespace View::Abstract {

using Model::Observable::HandlerKey;

void AViewBase::Reflect(Engine::TypeBuilder<AViewBase>& t) { ReflectBase(t); }

std::string AViewBase::ShortName() const {
    return Extensions::StringExtensions::ToBeautifulString(typeid(*this));
}

void AViewBase::Start() {
    Startup();
    if (baseViewModel && baseViewModel->Initialized()) OnInitialized();
}

void AViewBase::Startup() {
    if (!baseViewModel)
        throw Engine::NullReferenceException("[ViewBase] ViewModel not specified: " + ShortName());
    SyncLifetimeWithVM();
}

void AViewBase::OnDestroy() {
    DesyncLifetimeWithVM();
    // A view tied more than once (the leak the counter warns of) must not leave an entry that
    // would call it after it is gone.
    if (auto* vm = baseViewModel.Get()) {
        while (vm->OnInitialized().Contains(this, &AViewBase::OnInitialized))
            vm->OnInitialized().Remove(this, &AViewBase::OnInitialized);
        while (vm->OnCleanedUp().Contains(this, &AViewBase::OnCleanedUp))
            vm->OnCleanedUp().Remove(this, &AViewBase::OnCleanedUp);
        while (vm->OnTornDown().Contains(this, &AViewBase::DesyncLifetimeWithVM))
            vm->OnTornDown().Remove(this, &AViewBase::DesyncLifetimeWithVM);
    }
    OnTornDown();
}

void AViewBase::OnInitialized() {
    initialized = true;
}
void AViewBase::OnCleanedUp() {
    initialized = false;
}

void AViewBase::OnTornDown() {
    if (initialized) OnCleanedUp();
}

// The entries call the concrete view's overrides; they are identified by this view and the
// base method, so Desync finds them whichever view class added them.
void AViewBase::SyncLifetimeWithVM() {
    auto& vm = *baseViewModel;
    vm.OnInitialized().Add(this, &AViewBase::OnInitialized);
    vm.OnCleanedUp().Add(this, &AViewBase::OnCleanedUp);
    vm.OnTornDown().Add(this, &AViewBase::DesyncLifetimeWithVM);
    subscriptionsCounter = subscriptionsCounter < 0 ? 1 : subscriptionsCounter + 1;
    if (subscriptionsCounter > 1)
        Engine::Log::Error("[ViewBase] Subscription counter is more than 1, possible delegate leak: " +
                           ShortName());
}

void AViewBase::DesyncLifetimeWithVM() {
    if (auto* vm = baseViewModel.Get()) {
        vm->OnInitialized().Remove(this, &AViewBase::OnInitialized);
        vm->OnCleanedUp().Remove(this, &AViewBase::OnCleanedUp);
        vm->OnTornDown().Remove(this, &AViewBase::DesyncLifetimeWithVM);
    }
    --subscriptionsCounter;
    // Deferred by the engine, so the notification that got us here finishes first.
    Engine::Destroy(&gameObject());
}

} // namespace View::Abstract
