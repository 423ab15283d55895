/*
 * Builds objects through the factory resolved from the fixture's container and checks where the
 * copies land. One template serves both Create overloads, so the expected positions differ only
 * through the arguments. The refusal test then passes a null template and one that names an
 * unknown component type, which fail with different exceptions.
 */
#include "Fixtures/FactoriesFixture.h"

#include "CompositionRoot/Factories/ObjectsFactory.h"

#include <engine/core/Exceptions.h>

#include <glm/gtc/quaternion.hpp>

using namespace CoreTests;
using CompositionRoot::Factories::ObjectsFactory;

TEST_F(Factories, ObjectsFactoryHandsOutServicesBeforeAwakeAndPlacesTheCopy) {
    auto& factory = container.Resolve<ObjectsFactory>();
    auto prefab = Inline(R"({"name": "Dirt", "transform": {"position": [0, 1, 0]},
                             "components": [{"type": "ProbeInjected"}]})");
    auto* parent = Engine::GameObject::Create("Slot");
    parent->transform().Position({10.f, 0.f, 0.f});

    // The template's position counts as local to the parent: (10, 0, 0) plus (0, 1, 0) gives (10,
    // 1, 0).
    Engine::GameObject* child = factory.Create(prefab, &parent->transform());
    EXPECT_EQ(child->GetComponent<ProbeInjected>()->answerAtAwake, 42);
    EXPECT_EQ(child->transform().Parent(), &parent->transform());
    EXPECT_EQ(child->transform().Position(), glm::vec3(10.f, 1.f, 0.f));

    // An explicit position replaces the template's own instead of adding to it, so y ends at 0,
    // not 1. The quaternion lists w first, which makes this one the identity.
    Engine::GameObject* placed = factory.Create(prefab, {5.f, 0.f, 5.f}, glm::quat(1.f, 0.f, 0.f, 0.f));
    EXPECT_EQ(placed->transform().Parent(), nullptr);
    EXPECT_EQ(placed->transform().Position(), glm::vec3(5.f, 0.f, 5.f));
}

TEST_F(Factories, ObjectsFactoryRefusesMissingOrBrokenTemplates) {
    auto& factory = container.Resolve<ObjectsFactory>();
    EXPECT_THROW(factory.Create(nullptr), Engine::ArgumentException);
    EXPECT_THROW(factory.Create(Inline(R"({"components": [{"type": "NoSuchType"}]})")),
                 Engine::ContentException);
}
