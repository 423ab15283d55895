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
    void SetUp() override;
    // A template from JSON text.
    static Engine::PrefabRef Inline(const char* json);

    int answer = 42;
    Engine::DiContainer container;
    Engine::GameObject* canvas = nullptr;
};

} // namespace CoreTests
