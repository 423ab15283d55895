/*
 * Prepares a runtime with a camera, a canvas and a container that offers both along with the
 * broker and level save. Build then turns JSON text into live objects using that container, so it
 * relies on SetUp having made the bindings.
 */
#include "Fixtures/ViewScene.h"

#include <engine/content/Json.h>

namespace ViewTests {

void ViewScene::SetUp() {
    RuntimeFixture::SetUp();
    UseContent(CS_TEST_DATA_DIR);
    CompositionRoot::RegisterComponentTypes();
    Engine::ComponentRegistry::Instance().Register<FakeModel>();
    auto* cameraObject = Engine::GameObject::Create("Main Camera");
    cameraObject->transform().Position({0.f, 10.f, -10.f});
    // Turning +z by 45 degrees about x gives (0, -0.71, 0.71), the direction from (0, 10, -10) to
    // the origin.
    cameraObject->transform().Rotation(glm::quat(glm::radians(glm::vec3(45.f, 0.f, 0.f))));
    camera = cameraObject->AddComponent<Engine::Camera>();
    canvasObject = Engine::GameObject::Create("Canvas");
    canvasObject->AddComponent<Engine::RectTransform>();
    container.Bind<Engine::MessageBroker>().WithId("General").FromInstance(&broker).AsSingle();
    container.Bind<Model::Data::LevelSaveData>().FromInstance(&levelSave).AsSingle();
    container.Bind<Engine::Camera>().FromInstance(camera).AsSingle();
    container.Bind<Engine::Canvas>().FromInstance(canvasObject->AddComponent<Engine::Canvas>()).AsSingle();
}

Engine::GameObject* ViewScene::Build(const std::string& json) {
    auto prefab = std::make_shared<Engine::Prefab>("inline", Engine::Json::parse(json));
    return prefab->InstantiateOrThrow(&container, nullptr);
}

} // namespace ViewTests
