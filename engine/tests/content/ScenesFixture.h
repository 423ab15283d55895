/*
 * Gives tests components whose state and hooks they can inspect after a scene or template has
 * loaded. The Scenes fixture registers them with the component registry, and loading then fills
 * their fields under the names given in Reflect. ProbeInstaller binds a Greeting, Inject stores
 * its text, and Awake records it. Probes share one static journal, so its entries show the order
 * of hooks across objects.
 */
#pragma once
// The test data scenes and templates (engine/tests/data) with the components they name: a probe
// with one field of every kind and a journal of its hooks, and an installer that hands out a
// greeting, as the project context does.
#include "support/RuntimeFixture.h"

#include <engine/content/Assets.h>
#include <engine/content/ComponentRegistry.h>
#include <engine/content/JsonValue.h>
#include <engine/content/PersistentCalls.h>
#include <engine/content/Prefab.h>
#include <engine/core/Runtime.h>
#include <engine/flow/DiContainer.h>
#include <engine/flow/MonoInstaller.h>

#include <string>
#include <vector>

namespace ContentTest {

struct Speed {
    float walk = 0.f;
    std::vector<std::string> names;
};
// Both keys are required, unlike a plain Read, and Finish must follow them to judge the keys that
// remain.
inline void Read(const Engine::JsonValue& v, Speed& s) {
    Engine::JsonObject o(v);
    o.Require("walk").ReadTo(s.walk);
    o.Require("names").ReadTo(s.names);
    o.Finish();
}

struct Greeting {
    std::string text;
};

class Probe : public Engine::Component {
public:
    std::string label;
    int count = 0;
    glm::vec3 offset{0.f};
    // The raw pointers here do not own their targets and dangle once those are destroyed.
    Probe* other = nullptr;
    Engine::GameObject* door = nullptr;
    Engine::Transform* target = nullptr;
    const Speed* speed = nullptr;
    Engine::PrefabRef crate;
    Engine::PersistentCalls onPressed;
    int opened = 0;
    std::string greetingInAwake;

    void Open() { ++opened; }
    void Inject(Engine::DiContainer& c) override {
        // Without a bound Greeting the text stays empty, and the journal then shows that nothing
        // was injected.
        if (auto* g = c.TryResolve<Greeting>()) greetingInAwake = "injected:" + g->text;
    }

    // The list outlives every Probe and every test, so a test that compares entries clears it
    // first.
    static std::vector<std::string>& Journal() {
        static std::vector<std::string> j;
        return j;
    }
    // These strings are the names content files use, so renaming one breaks the scenes that name
    // it.
    static void Reflect(Engine::TypeBuilder<Probe>& t) {
        t.Field("label", &Probe::label)
            .Field("count", &Probe::count)
            .Field("offset", &Probe::offset)
            .Field("other", &Probe::other)
            .Field("door", &Probe::door)
            .Field("target", &Probe::target)
            .Field("speed", &Probe::speed)
            .Field("crate", &Probe::crate)
            .Field("onPressed", &Probe::onPressed)
            .Method("Open", &Probe::Open);
    }

protected:
    void Awake() override { Journal().push_back(label + ":Awake:" + greetingInAwake); }
    void OnDisable() override { Journal().push_back(label + ":OnDisable"); }
    void OnDestroy() override { Journal().push_back(label + ":OnDestroy"); }
};

class ProbeInstaller : public Engine::MonoInstaller {
public:
    std::string greeting;
    Greeting value;
    void InstallBindings(Engine::DiContainer& c) override {
        value.text = greeting;
        // Binds the member's address, so the installer must live as long as anything resolves the
        // Greeting.
        c.Bind<Greeting>().FromInstance(&value).AsSingle();
    }
    static void Reflect(Engine::TypeBuilder<ProbeInstaller>& t) {
        t.Field("greeting", &ProbeInstaller::greeting);
    }
};

class Scenes : public TestSupport::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        UseContent(CS_TEST_DATA_DIR);
        // Registration must come before a load, as an unknown type name fails the whole scene.
        Engine::ComponentRegistry::Instance().Register<Probe>();
        Engine::ComponentRegistry::Instance().Register<ProbeInstaller>();
        Probe::Journal().clear();
    }
    // Returns the first match, or null when no probe has the label.
    static Probe* FindProbe(const std::string& label) {
        for (Probe* p : Engine::Runtime::FindObjectsOfType<Probe>())
            if (p->label == label) return p;
        return nullptr;
    }
};

} // namespace ContentTest
