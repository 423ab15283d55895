// Window events reach the engine's devices as a phone's would: positions from the bottom-left,
// one press per tap, only the first finger.
#include "support/RuntimeFixture.h"

#include <frontend/input/InputBridge.h>

#include <engine/input/InputAction.h>
#include <engine/input/InputActionAsset.h>
#include <engine/input/InputActionMap.h>
#include <engine/input/InputDevices.h>
#include <engine/input/Joystick.h>

using namespace Frontend;
using Engine::Mouse;
using Engine::Touchscreen;

namespace {
// Window events count y from the top and the engine from the bottom, so a y of 20 must arrive as
// 480 - 20 = 460.
const glm::ivec2 kScreen{640, 480};

// Each test gets a bridge of its own, so no held button, finger or key carries over in it.
class InputBridgeTest : public TestSupport::RuntimeFixture {
protected:
    Input::InputBridge bridge;
};
} // namespace

TEST_F(InputBridgeTest, TheMouseGetsItsPositionFromTheBottomBeforeItsButton) {
    bridge.Apply(PointerEvent{PressPhase::Move, {10.f, 20.f}}, kScreen);
    EXPECT_EQ(Mouse::Current().Position(), glm::vec2(10.f, 460.f));
    EXPECT_FALSE(Mouse::Current().LeftButton());
    // The button event brings its own position: no move to (100, 50) comes before it, yet the
    // mouse must be at y = 480 - 50 = 430.
    bridge.Apply(PointerEvent{PressPhase::Down, {100.f, 50.f}}, kScreen);
    EXPECT_EQ(Mouse::Current().Position(), glm::vec2(100.f, 430.f));
    EXPECT_TRUE(Mouse::Current().LeftButton());
    // A repeated down while the button is held must not raise the press count.
    bridge.Apply(PointerEvent{PressPhase::Down, {100.f, 50.f}}, kScreen);
    bridge.Apply(PointerEvent{PressPhase::Up, {120.f, 60.f}}, kScreen);
    EXPECT_FALSE(Mouse::Current().LeftButton());
    EXPECT_EQ(Mouse::Current().Position(), glm::vec2(120.f, 420.f));
    EXPECT_EQ(bridge.TakePresses(), 1) << "a second down without an up is no second press";
    // Taking the presses also resets the count.
    EXPECT_EQ(bridge.TakePresses(), 0);
}

TEST_F(InputBridgeTest, OnlyTheFirstFingerDownIsThePrimaryTouch) {
    // Fingers report fractions of the screen: 0.25 * 640 = 160 across, and half of 480 is 240 from
    // either edge.
    bridge.Apply(FingerEvent{PressPhase::Down, 7, {0.25f, 0.5f}}, kScreen);
    EXPECT_TRUE(Touchscreen::Current().Press());
    EXPECT_EQ(Touchscreen::Current().Position(), glm::vec2(160.f, 240.f));
    // Finger 8 goes through down, move and up while 7 is held; none of it may move or release the
    // touch.
    bridge.Apply(FingerEvent{PressPhase::Down, 8, {0.9f, 0.9f}}, kScreen);
    bridge.Apply(FingerEvent{PressPhase::Move, 8, {0.8f, 0.8f}}, kScreen);
    bridge.Apply(FingerEvent{PressPhase::Up, 8, {0.8f, 0.8f}}, kScreen);
    EXPECT_TRUE(Touchscreen::Current().Press()) << "the second finger lifting leaves the first down";
    EXPECT_EQ(Touchscreen::Current().Position(), glm::vec2(160.f, 240.f));
    // Here the flip shows: a quarter from the top is 480 - 0.25 * 480 = 360 from the bottom.
    bridge.Apply(FingerEvent{PressPhase::Move, 7, {0.5f, 0.25f}}, kScreen);
    EXPECT_EQ(Touchscreen::Current().Position(), glm::vec2(320.f, 360.f));
    bridge.Apply(FingerEvent{PressPhase::Up, 7, {0.5f, 0.25f}}, kScreen);
    EXPECT_FALSE(Touchscreen::Current().Press());
    EXPECT_FALSE(Mouse::Current().LeftButton()) << "a finger is not a mouse";
    // Two fingers went down, but only the leading one counts as a press.
    EXPECT_EQ(bridge.TakePresses(), 1);

    bridge.Apply(FingerEvent{PressPhase::Down, 8, {0.5f, 0.5f}}, kScreen);
    EXPECT_TRUE(Touchscreen::Current().Press()) << "after the first lifted, the next finger leads";
}

TEST_F(InputBridgeTest, KeysReachTheKeyboardAndTheArrowsDriveTheJoystick) {
    bridge.Apply(KeyEvent{"leftArrow", true, false}, kScreen);
    EXPECT_TRUE(Engine::Keyboard::Current().IsPressed("leftArrow"));
    EXPECT_EQ(bridge.ArrowJoystick(), glm::vec2(-1.f, 0.f));
    EXPECT_EQ(Engine::Joystick::Current().Direction(), glm::vec2(-1.f, 0.f)) << "the joystick follows the arrows";
    // Left and up together are scaled to length 1, so each part is 1 / sqrt(2), about 0.70711,
    // rather than 1.
    bridge.Apply(KeyEvent{"upArrow", true, false}, kScreen);
    glm::vec2 diagonal = bridge.ArrowJoystick();
    EXPECT_NEAR(diagonal.x, -0.70711f, 1e-4f);
    EXPECT_NEAR(diagonal.y, 0.70711f, 1e-4f);
    // Left is still held, so right brings x back to 0 and up alone remains, again at full length.
    bridge.Apply(KeyEvent{"rightArrow", true, false}, kScreen);
    EXPECT_EQ(bridge.ArrowJoystick(), glm::vec2(0.f, 1.f)) << "opposite keys cancel";
    bridge.Apply(KeyEvent{"leftArrow", false, false}, kScreen);
    bridge.Apply(KeyEvent{"upArrow", false, false}, kScreen);
    bridge.Apply(KeyEvent{"rightArrow", false, false}, kScreen);
    EXPECT_EQ(bridge.ArrowJoystick(), glm::vec2(0.f));
    EXPECT_EQ(Engine::Joystick::Current().Direction(), glm::vec2(0.f)) << "released, it rests";
    EXPECT_FALSE(Engine::Keyboard::Current().IsPressed("leftArrow"));
}

TEST_F(InputBridgeTest, TheGamesBundledPressActionHearsOneTapOnceFromMouseAndFromFinger) {
    // The content directory is set first, as the asset is named by a relative path.
    UseContent(CS_CONTENT_DIR);
    auto asset = Engine::InputActionAsset::Load("input/InputActions.json");
    ASSERT_TRUE(asset);
    Engine::InputAction* pressing = asset->FindAction("ClickDragDrop/Pressing");
    Engine::InputAction* position = asset->FindAction("ClickDragDrop/Position");
    ASSERT_TRUE(pressing && position);
    asset->Enable();
    std::vector<glm::vec2> pressedAt;
    // The position is read inside the callback, so the test fails if the press fires before the
    // position has been updated.
    pressing->Performed().Add([&](const auto&) { pressedAt.push_back(position->ReadValue<glm::vec2>()); });

    // Both taps are full down and up pairs; a press performed on release as well would make more
    // than two entries.
    bridge.Apply(PointerEvent{PressPhase::Down, {40.f, 80.f}}, kScreen);
    bridge.Apply(PointerEvent{PressPhase::Up, {40.f, 80.f}}, kScreen);
    bridge.Apply(FingerEvent{PressPhase::Down, 1, {0.5f, 0.5f}}, kScreen);
    bridge.Apply(FingerEvent{PressPhase::Up, 1, {0.5f, 0.5f}}, kScreen);
    ASSERT_EQ(pressedAt.size(), 2u);
    EXPECT_EQ(pressedAt[0], glm::vec2(40.f, 400.f)) << "the press reads the position it went down at";
    EXPECT_EQ(pressedAt[1], glm::vec2(320.f, 240.f));
}
