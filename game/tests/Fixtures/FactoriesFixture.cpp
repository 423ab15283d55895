/*
 * Fills a container with a canvas, an int and both factories before each test, and parses JSON
 * text straight into a prefab.
 */
#include "Fixtures/FactoriesFixture.h"

#include <engine/content/Json.h>

namespace CoreTests {

void Factories::SetUp() {
    RuntimeFixture::SetUp();
    UseContent(CS_TEST_DATA_DIR);
    CompositionRoot::RegisterComponentTypes();
    RegisterProbes();
    Engine::ComponentRegistry::Instance().Register<ProbeInjected>();
    canvas = Engine::GameObject::Create("Canvas");
    // The instance is the address of the fixture's own member, bound under the id that
    // ProbeInjected asks for.
    container.Bind<int>().WithId("Answer").FromInstance(&answer);
    container.Bind<Engine::Canvas>().FromInstance(canvas->AddComponent<Engine::Canvas>()).AsSingle();
    container.Bind<CompositionRoot::Factories::ObjectsFactory>().AsSingle();
    container.Bind<CompositionRoot::Factories::UIFactory>().AsSingle();
}

Engine::PrefabRef Factories::Inline(const char* json) {
    return std::make_shared<Engine::Prefab>("inline", Engine::Json::parse(json));
}

} // namespace CoreTests
