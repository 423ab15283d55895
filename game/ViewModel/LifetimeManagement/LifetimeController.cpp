/*
 * Implements the four modes by putting entries on the parent's notification lists and, in two
 * modes, on the host's own torn-down list as well. Entries that call the host hold it weakly,
 * while those that call the controller capture a shared pointer to it. Each is keyed by an owner
 * and a method or token, so the matching detach method can find it again. The plain and parasite
 * modes remember the parent they were tied to; the other two read it through the host when
 * untying.
 */
#include "ViewModel/LifetimeManagement/LifetimeController.h"

#include "Extensions/StringExtensions.h"

#include <engine/core/Exceptions.h>
#include <engine/core/Object.h>
#include <engine/core/TypeName.h>

namespace ViewModel::LifetimeManagement {

using Abstract::IViewModelBase;
using Abstract::LifetimeListeners;
using Model::Observable::HandlerKey;

namespace {

const char* const kLeak =
    "[LifetimeController] Subscription counter is more than 1, possible delegate leak: ";

// A host method as a listener entry; the entry is identified by the host and the method, so it
// can be removed by whoever tied it.
using HostMethod = void (IViewModelBase::*)();

const void* IdentityOf(IViewModelBase* host) {
    return LifetimeListeners::Identity(host);
}

void AddHostCall(LifetimeListeners& list, IViewModelBase* host, HostMethod method) {
    Engine::Ref<IViewModelBase> weakHost(host);
    // The host is looked up again on every call, so one destroyed before the notification is
    // skipped. The call through the method pointer is virtual and reaches the derived override.
    list.Add(IdentityOf(host), HandlerKey::Of(method), [weakHost, method] {
        if (IViewModelBase* h = weakHost.Get()) (h->*method)();
    });
}

void RemoveHostCall(LifetimeListeners& list, IViewModelBase* host, HostMethod method) {
    list.Remove(IdentityOf(host), HandlerKey::Of(method));
}

} // namespace

std::shared_ptr<LifetimeController> LifetimeController::Create(IViewModelBase& host) {
    // The constructor is private, out of reach of std::make_shared; the sync methods need this
    // shared ownership for shared_from_this().
    return std::shared_ptr<LifetimeController>(new LifetimeController(host));
}

LifetimeController::LifetimeController(IViewModelBase& host) : _host(&host) {
    if (!dynamic_cast<Engine::Object*>(&host))
        throw Engine::ArgumentException("[LifetimeController] The host must be a view model component");
}

IViewModelBase* LifetimeController::Parent() const {
    IViewModelBase* host = _host.Get();
    return host ? host->ParentVM() : nullptr;
}

// A first tie takes the counter from 0 to 1; a second without an untie takes it to 2 and throws,
// leaving the new entries on the lists and the counter at 2. A negative counter restarts at 1, so
// -1 becomes 1, not 0.
void LifetimeController::CountUp(const std::string& message) {
    _subscriptionsCounter = _subscriptionsCounter < 0 ? 1 : _subscriptionsCounter + 1;
    if (_subscriptionsCounter > 1) throw Engine::InvalidOperationException(message);
}

void LifetimeController::SyncPlain() {
    IViewModelBase* host = _host.Get();
    IViewModelBase* parent = Parent();
    // A parent implies a live host, since Parent() reads the link through it; the host needs no
    // check of its own below.
    if (!parent) return;
    AddHostCall(parent->OnInitialized(), host, &IViewModelBase::Initialize);
    AddHostCall(parent->OnCleanedUp(), host, &IViewModelBase::Cleanup);
    // D1: its own token, so that exactly this entry can be taken out again.
    auto token = std::make_shared<char>();
    Engine::Ref<IViewModelBase> tiedTo(parent);
    auto self = shared_from_this();
    // The closure owns the token, so its address stays a unique key for as long as the entry
    // exists.
    parent->OnTornDown().Add(this, HandlerKey::Of(token.get()),
                             [self, token, tiedTo] { self->DetachPlain(tiedTo, token.get()); });
    CountUp(kLeak + Engine::QualifiedTypeName(typeid(*host)));
}

// D1 unties from the parent it was tied to, even when the host has lost its link meanwhile (torn
// down on its own, or started up under another parent); it tears the host down only while the
// host still belongs to that parent.
void LifetimeController::DetachPlain(const Engine::Ref<IViewModelBase>& tiedTo, const void* token) {
    IViewModelBase* host = _host.Get();
    if (IViewModelBase* parent = tiedTo.Get()) {
        // The entries are keyed by the host, so they cannot be looked up once it is gone; their
        // weak reference then makes them do nothing.
        if (host) {
            RemoveHostCall(parent->OnInitialized(), host, &IViewModelBase::Initialize);
            RemoveHostCall(parent->OnCleanedUp(), host, &IViewModelBase::Cleanup);
        }
        parent->OnTornDown().Remove(this, HandlerKey::Of(token));
        if (host && host->ParentVM() == parent) host->TearDown();
    }
    // Counted down even if the parent or host is gone, as the tie has ended either way.
    CountDown();
}

// On the parent's initialisation the caller's delegate runs in place of the host's Initialize;
// cleanup still goes straight to the host. This mode is not counted, so DetachParasite does not
// count down either.
void LifetimeController::SyncParasite(std::function<void()> initializationDelegate) {
    IViewModelBase* host = _host.Get();
    IViewModelBase* parent = Parent();
    if (!parent) return;
    auto token = std::make_shared<char>();
    // A std::function cannot be compared with another, so the token serves as the key for removing
    // it.
    parent->OnInitialized().Add(this, HandlerKey::Of(token.get()), std::move(initializationDelegate));
    AddHostCall(parent->OnCleanedUp(), host, &IViewModelBase::Cleanup);
    // D2 runs on the host's own teardown.
    Engine::Ref<IViewModelBase> tiedTo(parent);
    auto self = shared_from_this();
    host->OnTornDown().Add(this, HandlerKey::Of(token.get()),
                           [self, token, tiedTo] { self->DetachParasite(tiedTo, token.get()); });
}

void LifetimeController::DetachParasite(const Engine::Ref<IViewModelBase>& tiedTo, const void* token) {
    IViewModelBase* host = _host.Get();
    if (IViewModelBase* parent = tiedTo.Get()) {
        parent->OnInitialized().Remove(this, HandlerKey::Of(token));
        if (host) RemoveHostCall(parent->OnCleanedUp(), host, &IViewModelBase::Cleanup);
    }
    if (host) host->OnTornDown().Remove(this, HandlerKey::Of(token));
}

// Passes on the parent's cleanup and teardown, but not its initialisation. The entry on the host's
// own list unties it when it is torn down by itself.
void LifetimeController::SyncCleanupWithParentCleanup() {
    IViewModelBase* host = _host.Get();
    IViewModelBase* parent = Parent();
    if (!parent) return;
    AddHostCall(parent->OnCleanedUp(), host, &IViewModelBase::Cleanup);
    AddHostCall(parent->OnTornDown(), host, &IViewModelBase::TearDown);
    auto self = shared_from_this();
    host->OnTornDown().Add(this, HandlerKey::Of(&LifetimeController::DesyncCleanupFromParentCleanup),
                           [self] { self->DesyncCleanupFromParentCleanup(); });
    CountUp(kLeak + Engine::QualifiedTypeName(typeid(*host)));
}

// The parent link must still be in place while the host's torn-down listeners run, or this throws.
void LifetimeController::DesyncCleanupFromParentCleanup() {
    IViewModelBase* host = _host.Get();
    IViewModelBase* parent = Parent();
    if (!parent)
        throw Engine::NullReferenceException(
            "[LifetimeController] Cannot desync a view model that has no parent");
    RemoveHostCall(parent->OnCleanedUp(), host, &IViewModelBase::Cleanup);
    RemoveHostCall(parent->OnTornDown(), host, &IViewModelBase::TearDown);
    host->OnTornDown().Remove(this, HandlerKey::Of(&LifetimeController::DesyncCleanupFromParentCleanup));
    CountDown();
}

// The parent's cleanup or teardown, whichever comes first, tears the host down and takes both
// entries off.
void LifetimeController::SyncTearDownOnParentCleanup() {
    IViewModelBase* host = _host.Get();
    IViewModelBase* parent = Parent();
    if (!parent) return;
    auto self = shared_from_this();
    parent->OnCleanedUp().Add(this, HandlerKey::Of(&LifetimeController::TearDownAndDesync),
                              [self] { self->TearDownAndDesync(); });
    parent->OnTornDown().Add(this, HandlerKey::Of(&LifetimeController::TearDownAndDesync),
                             [self] { self->TearDownAndDesync(); });
    CountUp(kLeak + Extensions::StringExtensions::ToBeautifulString(typeid(*host)));
}

void LifetimeController::TearDownAndDesync() {
    IViewModelBase* host = _host.Get();
    if (!host) return; // the host is gone: nothing is left to tear down
    // Untying comes before TearDown because the lists are reached through the parent link, which a
    // teardown can remove.
    if (IViewModelBase* parent = host->ParentVM()) {
        parent->OnCleanedUp().Remove(this, HandlerKey::Of(&LifetimeController::TearDownAndDesync));
        parent->OnTornDown().Remove(this, HandlerKey::Of(&LifetimeController::TearDownAndDesync));
        CountDown();
    }
    host->TearDown();
}

} // namespace ViewModel::LifetimeManagement
