// The scene's light loads from a scene file and shines along its object's forward axis.
#include "support/RuntimeFixture.h"

#include <engine/content/EngineComponents.h>
#include <engine/content/SceneManager.h>
#include <engine/core/Runtime.h>
#include <engine/render/Light.h>

#include <glm/geometric.hpp>

using namespace Engine;

namespace {
using LightTest = TestSupport::RuntimeFixture;
} // namespace

TEST_F(LightTest, ASceneLightLoadsItsFieldsAndShinesAlongItsForwardAxis) {
    // The component types are registered before the load, because the scene names its components
    // by type.
    RegisterEngineComponents();
    // The colour channels all differ from one another, and so do the ambient ones, so swapped
    // channels would show.
    Content().Write("scenes/Lit.scene.json", R"({"objects": [
      {"name": "Directional Light", "transform": {"rotation": [90, 0, 0]},
       "components": [{"type": "Light", "lightType": 0, "color": [1, 0.5, 0.25, 1], "intensity": 1.5,
                       "ambientColor": [0.1, 0.2, 0.3, 1]}]}]})");
    ASSERT_TRUE(SceneManager::LoadScene("Lit"));
    auto* light = Runtime::FindObjectOfType<Light>();
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->Color(), Color(1, 0.5f, 0.25f, 1));
    EXPECT_FLOAT_EQ(light->Intensity(), 1.5f);
    EXPECT_EQ(light->AmbientColor(), Color(0.1f, 0.2f, 0.3f, 1));
    // Pitched down by 90 degrees, forward points at the floor.
    EXPECT_NEAR(glm::dot(light->Direction(), glm::vec3(0, -1, 0)), 1.f, 1e-5f);
    // A negative intensity is stored as 0, not kept or refused.
    light->Intensity(-2.f);
    EXPECT_EQ(light->Intensity(), 0.f);
}

TEST_F(LightTest, AnUnknownLightTypeIsAContentError) {
    RegisterEngineComponents();
    // Only the number 3 is out of place in this scene. The bad value reaches the caller as a false
    // return from LoadScene, not as an exception as with a direct asset load.
    Content().Write("scenes/Odd.scene.json", R"({"objects": [
      {"name": "Lamp", "components": [{"type": "Light", "lightType": 3}]}]})");
    EXPECT_FALSE(SceneManager::LoadScene("Odd"));
}
