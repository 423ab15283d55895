#pragma once
// Ties a child view model's (the host's) initialisation, cleanup and teardown to its parent's
// lifetime notifications in one of four modes, and unties them again. The parent is always read
// through the host. A counter guards against tying twice in a counted mode.
//
// Owned through std::shared_ptr: the ties on the parent's lists keep the controller alive for as
// long as they exist, and it holds its host weakly, so a tie that outlives either side does nothing.
#include "ViewModel/Abstract/IViewModelBase.h"

#include <engine/core/Ref.h>

#include <cstdint>
#include <functional>
#include <memory>

namespace ViewModel::LifetimeManagement {

class LifetimeController : public std::enable_shared_from_this<LifetimeController> {
public:
    // The host must be a view model component.
    static std::shared_ptr<LifetimeController> Create(Abstract::IViewModelBase& host);

    Abstract::IViewModelBase* Host() const { return _host.Get(); }
    int32_t SubscriptionsCounter() const { return _subscriptionsCounter; }

    // Each is a no-op when the host has no parent. The counted modes throw
    // Engine::InvalidOperationException after tying when the counter goes above 1.
    void SyncPlain();
    void SyncParasite(std::function<void()> initializationDelegate);
    void SyncCleanupWithParentCleanup();
    void SyncTearDownOnParentCleanup();

    // Needs the host's parent link (Engine::NullReferenceException otherwise).
    void DesyncCleanupFromParentCleanup();
    void TearDownAndDesync();

private:
    explicit LifetimeController(Abstract::IViewModelBase& host);

    Abstract::IViewModelBase* Parent() const;
    void CountUp(const std::string& message);
    void CountDown() { --_subscriptionsCounter; }
    void DetachPlain(const Engine::Ref<Abstract::IViewModelBase>& parent, const void* token);
    void DetachParasite(const Engine::Ref<Abstract::IViewModelBase>& parent, const void* token);

    Engine::Ref<Abstract::IViewModelBase> _host;
    int32_t _subscriptionsCounter = 0;
};

} // namespace ViewModel::LifetimeManagement
