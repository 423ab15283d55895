#pragma once
// Content and wiring that fail half-way: components that wake, own or need a service, installers
// that throw, and a private content folder for the files of each case.
#include "support/RuntimeFixture.h"

#include <engine/content/ComponentRegistry.h>
#include <engine/content/SceneManager.h>
#include <engine/flow/DiContainer.h>
#include <engine/flow/MonoInstaller.h>

#include <memory>

namespace ContentTest {

class Woken : public Engine::Component {
public:
    bool awoken = false;

protected:
    void Awake() override { awoken = true; }
};

struct SharedService {
    int value = 7;
};

// Owns a service that scene objects use, as the game-wide installers own the broker and the save.
class OwningInstaller : public Engine::MonoInstaller {
public:
    std::unique_ptr<SharedService> owned;
    void InstallBindings(Engine::DiContainer& c) override {
        owned = std::make_unique<SharedService>();
        c.Bind<SharedService>().FromInstance(owned.get()).AsSingle();
    }
};

// Reads its service when it goes, as a level that saves on teardown does.
class UsesServiceWhenGone : public Engine::Component {
public:
    SharedService* service = nullptr;
    static int& Seen() {
        static int v = 0;
        return v;
    }
    void Inject(Engine::DiContainer& c) override { service = &c.Resolve<SharedService>(); }

protected:
    void OnDestroy() override { Seen() = service->value; }
};

class ThrowingInstaller : public Engine::MonoInstaller {
public:
    void InstallBindings(Engine::DiContainer&) override { throw Engine::DiException("no bindings today"); }
};

class NeedsMissing : public Engine::Component {
public:
    void Inject(Engine::DiContainer& c) override { c.Resolve<SharedService>("nowhere"); }
};

class LoadsOnPause : public Engine::Component {
protected:
    void OnApplicationPause(bool) override { Engine::SceneManager::LoadScene("Other"); }
};

class Containment : public TestSupport::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        auto& r = Engine::ComponentRegistry::Instance();
        r.Register<Woken>();
        r.Register<OwningInstaller>();
        r.Register<UsesServiceWhenGone>();
        r.Register<ThrowingInstaller>();
        r.Register<NeedsMissing>();
        r.Register<LoadsOnPause>();
    }
};

} // namespace ContentTest
