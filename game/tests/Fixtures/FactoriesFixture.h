#pragma once
// A container like a level's for the factory and spawner tests: both factories, the main canvas
// and an int service "Answer", with the presentation probes registered.
#include "Fixtures/Probes.h"
#include "support/RuntimeFixture.h"

#include "Bootstrappers/UISpawner.h"
#include "CompositionRoot/ComponentTypes.h"
#include "CompositionRoot/Factories/ObjectsFactory.h"
#include "CompositionRoot/Factories/UIFactory.h"

#include <engine/content/ComponentRegistry.h>
#include <engine/content/Json.h>
#include <engine/content/Prefab.h>
#include <engine/core/GameObject.h>
#include <engine/flow/DiContainer.h>
#include <engine/ui/Canvas.h>

#include <memory>

namespace CoreTests {

// Records whether its service had arrived by the time Awake ran.
class ProbeInjected : public Engine::Component {
public:
    int answerAtAwake = -1;
    void Inject(Engine::DiContainer& container) override { _answer = container.TryResolve<int>("Answer"); }

protected:
    void Awake() override { answerAtAwake = _answer ? *_answer : -1; }

private:
    int* _answer = nullptr;
};

class Factories : public TestSupport::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        UseContent(CS_TEST_DATA_DIR);
        CompositionRoot::RegisterComponentTypes();
        RegisterProbes();
        Engine::ComponentRegistry::Instance().Register<ProbeInjected>();
        canvas = Engine::GameObject::Create("Canvas");
        container.Bind<int>().WithId("Answer").FromInstance(&answer);
        container.Bind<Engine::Canvas>().FromInstance(canvas->AddComponent<Engine::Canvas>()).AsSingle();
        container.Bind<CompositionRoot::Factories::ObjectsFactory>().AsSingle();
        container.Bind<CompositionRoot::Factories::UIFactory>().AsSingle();
    }
    static Engine::PrefabRef Inline(const char* json) {
        return std::make_shared<Engine::Prefab>("inline", Engine::Json::parse(json));
    }

    int answer = 42;
    Engine::DiContainer container;
    Engine::GameObject* canvas = nullptr;
};

} // namespace CoreTests
