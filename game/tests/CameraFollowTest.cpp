// The camera follower keeps the offset it found at its first frame, and follows in the frame the
// target moves, after the target's own movement, whatever order the two were made in.
#include "support/RuntimeFixture.h"
#include "support/VectorAssertions.h"

#include "CameraFollow.h"
#include "CompositionRoot/ComponentTypes.h"

#include <engine/content/Json.h>
#include <engine/content/Prefab.h>
#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Runtime.h>

#include <glm/gtc/quaternion.hpp>

#include <memory>

using TestSupport::ExpectNear;

namespace {

// Moves its object by a fixed step in every frame's update.
class Stepper : public Engine::Component {
public:
    glm::vec3 step{0.f};

protected:
    void Update() override { transform().Translate(step); }
};

// The follower is made before its target, so that following in its own update would lag a frame.
const char* kRig = R"({
  "name": "Rig",
  "children": [
    {"name": "Camera", "transform": {"position": [0, 10, -5], "rotation": [55, 0, 0]},
     "components": [{"type": "CameraFollow", "_target": {"ref": "target"}}]},
    {"name": "Target", "id": "target", "transform": {"position": [0, 0, 0]}}
  ]
})";

class CameraFollowing : public TestSupport::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        CompositionRoot::RegisterComponentTypes();
    }
    Engine::GameObject* Build(const char* json) {
        auto prefab = std::make_shared<Engine::Prefab>("inline", Engine::Json::parse(json));
        rig = prefab->InstantiateOrThrow(nullptr, nullptr);
        camera = &rig->transform().Find("Camera")->gameObject();
        Engine::Transform* t = rig->transform().Find("Target");
        target = t ? &t->gameObject() : nullptr;
        return rig;
    }

    Engine::GameObject* rig = nullptr;
    Engine::GameObject* camera = nullptr;
    Engine::GameObject* target = nullptr;
};

TEST_F(CameraFollowing, AFollowerTenAboveAndFiveBehindStaysSoInTheFrameTheTargetMoves) {
    Build(kRig);
    const glm::quat facing = camera->transform().Rotation();
    target->AddComponent<Stepper>()->step = {1.f, 0.f, 0.5f};
    for (int frame = 1; frame <= 5; ++frame) {
        SCOPED_TRACE(frame);
        Tick(1);
        const glm::vec3 t = target->transform().Position();
        ExpectNear(t, {float(frame), 0.f, 0.5f * frame});
        ExpectNear(camera->transform().Position(), t + glm::vec3(0.f, 10.f, -5.f));
    }
    EXPECT_EQ(camera->transform().Rotation(), facing);
    EXPECT_TRUE(NothingLogged(Engine::LogLevel::Error));
}

TEST_F(CameraFollowing, TheOffsetIsTheOneAtTheFirstFrameNotAtCreation) {
    Build(kRig);
    // Moved before the first frame: the offset is taken from here.
    target->transform().Position({2.f, 0.f, 2.f});
    Tick(1);
    ExpectNear(camera->transform().Position(), {0.f, 10.f, -5.f});
    target->transform().Position({3.f, 1.f, 2.f});
    Tick(1);
    ExpectNear(camera->transform().Position(), {1.f, 11.f, -5.f});
}

TEST_F(CameraFollowing, AFollowerWithoutATargetSaysSoAndOneWhoseTargetIsGoneStaysWhereItWas) {
    Build(R"({"name": "Rig", "children": [{"name": "Camera", "transform": {"position": [1, 2, 3]},
              "components": [{"type": "CameraFollow"}]}]})");
    Tick(3);
    EXPECT_TRUE(Logged(Engine::LogLevel::Error, "[CameraFollow] 'Camera' has no target to follow"));
    ExpectNear(camera->transform().Position(), {1.f, 2.f, 3.f});

    Engine::Runtime::Reset();
    Build(kRig);
    Tick(1);
    target->transform().Position({4.f, 0.f, 0.f});
    Tick(1);
    Engine::Destroy(target);
    Tick(3);
    ExpectNear(camera->transform().Position(), {4.f, 10.f, -5.f});
}

} // namespace
