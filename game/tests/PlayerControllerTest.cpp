// The joystick walker: the stick's x drives world x and its y world z at the walker's speed, the
// animator's "Blend" follows how far the stick is pushed, and the walker faces where it walks.
#include "support/RuntimeFixture.h"
#include "support/VectorAssertions.h"

#include "CompositionRoot/ComponentTypes.h"

#include <engine/content/Json.h>
#include <engine/content/Prefab.h>
#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Runtime.h>
#include <engine/input/Joystick.h>
#include <engine/render/Animator.h>
#include <engine/space/Rigidbody.h>

#include <glm/geometric.hpp>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using TestSupport::ExpectNear;

namespace {

// A walker with its animator and body; %s is extra fields of the controller.
const char* kWalker = R"({
  "name": "Player", "id": "player",
  "components": [
    {"type": "Animator", "_controller": "animators/Player.json"},
    {"type": "Rigidbody"},
    {"type": "PlayerController", "_animator": {"ref": "player", "component": "Animator"},
     "_rigidbody": {"ref": "player", "component": "Rigidbody"}%s}
  ]
})";

// Prepares what a walker needs before it can be built from JSON: the registered component types
// and the animator file with its "Blend" parameter. Walker puts the extra fields into a
// description and instantiates it; Stick sets the shared joystick, which keeps its direction over
// later ticks until it is set again.
class Walking : public TestSupport::RuntimeFixture {
protected:
    void SetUp() override {
        // The base goes first, because the registration and the content files below rely on the
        // runtime it sets up.
        RuntimeFixture::SetUp();
        CompositionRoot::RegisterComponentTypes();
        Content().Write("animators/Player.json", R"({"parameters": [{"name": "Blend", "type": "Float"}]})");
    }
    Engine::GameObject* Walker(const std::string& extraFields = "", const char* description = kWalker) {
        char json[1024];
        // The description serves as the format string, so it must hold exactly one %s, and any
        // other percent sign would have to be doubled. Text beyond 1023 characters is cut off,
        // which would leave JSON that does not parse.
        std::snprintf(json, sizeof json, description, extraFields.c_str());
        auto prefab = std::make_shared<Engine::Prefab>("inline", Engine::Json::parse(json));
        return prefab->InstantiateOrThrow(nullptr, nullptr);
    }
    static void Stick(const glm::vec2& direction) { Engine::Joystick::Current().SetDirection(direction); }
};

TEST_F(Walking, TheStickDrivesTheBodyOverTheGroundTheBlendAndTheFacingEachFrame) {
    struct Case {
        glm::vec2 stick;
        std::string fields;
        glm::vec3 velocity;
    };
    // Velocity is the stick times the speed, 5 unless the fields say otherwise: (0.3, 0.4) gives
    // (1.5, 0, 2), and (0, -1) with a speed of 2 gives (0, 0, -2).
    const std::vector<Case> cases = {
        {{1.f, 0.f}, "", {5.f, 0.f, 0.f}},
        {{0.f, 1.f}, "", {0.f, 0.f, 5.f}},
        {{-0.6f, -0.8f}, "", {-3.f, 0.f, -4.f}},
        {{0.3f, 0.4f}, "", {1.5f, 0.f, 2.f}},
        {{0.f, -1.f}, R"(, "_speed": 2)", {0.f, 0.f, -2.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stick.x << ", " << c.stick.y << c.fields);
        // Clears the previous row's walker out of the runtime; the component types are then
        // registered again, as SetUp did that only once.
        Engine::Runtime::Reset();
        CompositionRoot::RegisterComponentTypes();
        Engine::GameObject* player = Walker(c.fields);
        auto* body = player->GetComponent<Engine::Rigidbody>();
        // Whatever lifted the body, the walker keeps it on the ground.
        body->Velocity({0.f, 3.f, 0.f});
        Stick(c.stick);
        Tick(1);
        // The blend is the stick's length and does not depend on the speed: 0.5 for (0.3, 0.4),
        // and 1 for a full push in any direction.
        EXPECT_FLOAT_EQ(player->GetComponent<Engine::Animator>()->GetFloat("Blend"), glm::length(c.stick));
        ExpectNear(body->Velocity(), c.velocity);
        // One frame after the start at the origin the body has already moved by a whole frame's
        // worth, so the stick takes effect in the frame that reads it.
        ExpectNear(player->transform().Position(), c.velocity * kFrameSeconds);
        // The facing keeps only the stick's direction: (0.3, 0.4) turns into (0.6, 0, 0.8).
        ExpectNear(player->transform().Forward(), glm::normalize(glm::vec3(c.stick.x, 0.f, c.stick.y)));
    }
    EXPECT_TRUE(NothingLogged(Engine::LogLevel::Warning));
}

TEST_F(Walking, AReleasedStickStopsTheWalkerAtBlendZeroFacingWhereItLastWalked) {
    Engine::GameObject* player = Walker();
    Stick({-1.f, 0.f});
    Tick(10);
    const glm::vec3 stoppedAt = player->transform().Position();
    Stick({0.f, 0.f});
    // Several frames, so that a leftover velocity would show as drift from the position noted
    // above.
    Tick(5);
    EXPECT_EQ(player->GetComponent<Engine::Animator>()->GetFloat("Blend"), 0.f);
    EXPECT_EQ(player->GetComponent<Engine::Rigidbody>()->Velocity(), glm::vec3(0.f));
    ExpectNear(player->transform().Position(), stoppedAt);
    ExpectNear(player->transform().Forward(), {-1.f, 0.f, 0.f});
    // A stick barely off centre counts as centred for the facing.
    Stick({1e-6f, 0.f});
    // Were this tiny push to the right counted, the walker would turn right round from -x to +x.
    Tick(1);
    ExpectNear(player->transform().Forward(), {-1.f, 0.f, 0.f});
}

TEST_F(Walking, AWalkerWithoutABodySaysSoAndStillTurnsAndBlends) {
    // Neither a Rigidbody component nor a reference to one; the error is expected right after
    // creation, before any tick.
    Engine::GameObject* player = Walker("", R"({
      "name": "Player", "id": "player",
      "components": [
        {"type": "Animator", "_controller": "animators/Player.json"},
        {"type": "PlayerController", "_animator": {"ref": "player", "component": "Animator"}%s}
      ]
    })");
    EXPECT_TRUE(
        Logged(Engine::LogLevel::Error, "[PlayerController] 'Player' has no rigidbody: it cannot walk"));
    Stick({0.f, 1.f});
    Tick(1);
    // The stick is pushed fully, yet the position stays put, while the turn and the blend below
    // work without a body.
    ExpectNear(player->transform().Position(), {0.f, 0.f, 0.f});
    ExpectNear(player->transform().Forward(), {0.f, 0.f, 1.f});
    EXPECT_EQ(player->GetComponent<Engine::Animator>()->GetFloat("Blend"), 1.f);
}

TEST_F(Walking, ACameraFollowingTheWalkerKeepsItsOffsetInTheFrameTheWalkerMoves) {
    // The camera stands before the player in the rig, so following in that order would read the
    // position of the frame before.
    Engine::GameObject* rig = Walker("", R"({
      "name": "Rig",
      "children": [
        {"name": "Camera", "transform": {"position": [0, 10, -5]},
         "components": [{"type": "CameraFollow", "_target": {"ref": "player"}}]},
        {"name": "Player", "id": "player",
         "components": [{"type": "Rigidbody"},
                        {"type": "PlayerController", "_rigidbody": {"ref": "player", "component": "Rigidbody"}%s}]}
      ]
    })");
    Engine::Transform& camera = *rig->transform().Find("Camera");
    Engine::Transform& player = *rig->transform().Find("Player");
    Stick({0.f, 1.f});
    for (int frame = 1; frame <= 3; ++frame) {
        Tick(1);
        // Walks at the default speed of 5, so after three frames the player is 15 frame lengths
        // along z.
        ExpectNear(player.Position(), {0.f, 0.f, 5.f * kFrameSeconds * frame});
        // The offset is the one the rig starts with, the camera at (0, 10, -5) and the player at
        // the origin. A camera one frame late would be off by 5 * kFrameSeconds in z.
        ExpectNear(camera.Position(), player.Position() + glm::vec3(0.f, 10.f, -5.f));
    }
}

} // namespace
