/*
 * Drives input actions through simulated mouse, touchscreen and keyboard changes and checks what
 * the actions deliver. Delivery is synchronous: when a device setter returns, the callbacks have
 * already run, so the tests compare the shared event list straight afterwards without ticking a
 * frame. The fixture tests work on one parsed asset, attach callbacks, change a device and then
 * read phases and values back from the action; an action must be enabled before device changes
 * reach it. The remaining tests parse or load JSON themselves and check that bad descriptions end
 * in a ContentException.
 */
#include "support/RuntimeFixture.h"
#include "support/TempContent.h"

#include <engine/content/Json.h>
#include <engine/core/Log.h>
#include <engine/core/Runtime.h>
#include <engine/input/InputActionAsset.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {
// Several tests depend on the order and counts in this text: Editor is control scheme 1, the Jump
// binding has index 4 counting from zero, and there are three actions and five bindings. Pressing
// turns the initial state check off while Position turns it on, a contrast the enabling test
// relies on.
constexpr const char* kClickDragDrop = R"({
  "name": "InputActions",
  "maps": [{
    "name": "ClickDragDrop", "id": "map-1",
    "actions": [
      {"name": "Pressing", "type": "Button", "id": "a-1", "expectedControlType": "Button", "initialStateCheck": false},
      {"name": "Position", "type": "Value", "id": "a-2", "expectedControlType": "Vector2", "initialStateCheck": true},
      {"name": "Jump", "type": "Button", "id": "a-3"}
    ],
    "bindings": [
      {"path": "<Mouse>/leftButton", "action": "Pressing", "groups": ""},
      {"path": "<Touchscreen>/press", "action": "Pressing", "groups": "Mobile"},
      {"path": "<Touchscreen>/primaryTouch/position", "action": "Position", "groups": "Mobile"},
      {"path": "<Mouse>/position", "action": "Position", "groups": ""},
      {"path": "<Keyboard>/space", "action": "Jump", "groups": "Editor", "id": "b-5"}
    ]
  }],
  "controlSchemes": [
    {"name": "Mobile", "bindingGroup": "Mobile", "devices": [{"devicePath": "<Touchscreen>", "isOptional": false, "isOR": false}]},
    {"name": "Editor", "bindingGroup": "Editor", "devices": [{"devicePath": "<Keyboard>"}, {"devicePath": "<Mouse>"}]}
  ]
})";

// Parses a new asset for each test and leaves enabling it to the test, because whether a device
// changes before or after Enable is part of what is being checked.
class InputActionsTest : public TestSupport::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        asset = InputActionAsset::FromJson(Json::parse(kClickDragDrop));
        // With true as the second argument a missing name throws, so a mistake in the JSON stops
        // the test here instead of leaving a null pointer to be dereferenced later.
        pressing = asset->FindAction("ClickDragDrop/Pressing", true);
        position = asset->FindAction("Position", true);
    }
    void TearDown() override {
        // Undoes SetUp in reverse, dropping the asset while the base fixture is still up. A test
        // may already have destroyed it, in which case the reset does nothing.
        asset.reset();
        RuntimeFixture::TearDown();
    }

    // Records every phase of an action as "<name> <phase>".
    void Record(InputAction* action) {
        // The lambda is copied into three lists and holds raw pointers to the fixture and the
        // action. Callbacks run in the order they were added, so where a test calls Record
        // relative to its other callbacks decides what ends up in the list.
        auto note = [this, action](const InputActionCallbackContext& c) {
            events.push_back(action->Name() + " " + ToString(c.phase));
        };
        action->Started().Add(note);
        action->Performed().Add(note);
        action->Canceled().Add(note);
    }
    using Events = std::vector<std::string>;

    std::unique_ptr<InputActionAsset> asset;
    // Borrowed from the asset, like the pointer below it: both dangle once the asset is reset.
    InputAction* pressing = nullptr;
    InputAction* position = nullptr;
    Events events;
};
} // namespace

TEST_F(InputActionsTest, MousePressGoesStartedPerformedThenCanceledWithThePositionReadable) {
    asset->Enable();
    Record(pressing);
    // Starts at a value the test never sets, so a callback that failed to run could not pass for
    // one that read a position.
    glm::vec2 pressedAt{-1.f};
    pressing->Performed().Add([&](const InputActionCallbackContext& c) {
        pressedAt = position->ReadValue<glm::vec2>();
        EXPECT_TRUE(c.ReadValue<bool>());
        EXPECT_EQ(c.control->Path(), "<Mouse>/leftButton");
    });

    // The position has to be set before the press, since the performed callback reads the other
    // action while the press is still being delivered.
    Mouse::Current().SetPosition({100, 200});
    Mouse::Current().SetLeftButton(true);
    EXPECT_EQ(events, (Events{"Pressing Started", "Pressing Performed"}));
    EXPECT_EQ(pressedAt, glm::vec2(100, 200));
    EXPECT_TRUE(pressing->IsPressed());
    EXPECT_EQ(pressing->Phase(), InputActionPhase::Performed);
    EXPECT_FLOAT_EQ(pressing->ReadValue<float>(), 1.f);

    Mouse::Current().SetLeftButton(true); // no change, nothing delivered
    Mouse::Current().SetLeftButton(false);
    EXPECT_EQ(events, (Events{"Pressing Started", "Pressing Performed", "Pressing Canceled"}));
    EXPECT_EQ(pressing->Phase(), InputActionPhase::Waiting);
    EXPECT_FALSE(pressing->ReadValue<bool>());
}

// Started comes with the first change away from zero, and each non-zero value after it performs
// again, whichever device it comes from. Going back to (0, 0) counts as rest and cancels, so four
// position changes after the first start give three performed values and one cancel.
TEST_F(InputActionsTest, ValueActionsPerformOnEveryChange) {
    asset->Enable();
    Record(position);
    std::vector<glm::vec2> seen;
    position->Performed().Add(
        [&](const InputActionCallbackContext& c) { seen.push_back(c.ReadValue<glm::vec2>()); });
    Mouse::Current().SetPosition({1, 2});
    Mouse::Current().SetPosition({3, 4});
    Touchscreen::Current().SetPosition({5, 6});
    Mouse::Current().SetPosition({0, 0});
    EXPECT_EQ(events, (Events{"Position Started", "Position Performed", "Position Performed",
                              "Position Performed", "Position Canceled"}));
    EXPECT_EQ(seen, (std::vector<glm::vec2>{{1, 2}, {3, 4}, {5, 6}}));
    // The control that caused the cancel is still reported as the active one.
    EXPECT_EQ(position->ActiveControl()->Path(), "<Mouse>/position");
}

// The action stays pressed while either control is down. Touch down starts it, the mouse press on
// top adds nothing, touch up leaves the mouse holding it, and the cancel comes with the mouse
// release.
TEST_F(InputActionsTest, ButtonHeldOnTwoControlsCancelsWhenBothAreUp) {
    asset->Enable();
    Record(pressing);
    Touchscreen::Current().SetPress(true);
    Mouse::Current().SetLeftButton(true);
    Touchscreen::Current().SetPress(false);
    EXPECT_EQ(events, (Events{"Pressing Started", "Pressing Performed"}));
    Mouse::Current().SetLeftButton(false);
    EXPECT_EQ(events.back(), "Pressing Canceled");
}

TEST_F(InputActionsTest, InitialStateCheckStartsAnActionOnEnable) {
    // Devices change while the asset is still disabled, so that Enable finds a position away from
    // zero and a button already held.
    Mouse::Current().SetPosition({40, 50});
    Mouse::Current().SetLeftButton(true);
    Record(position);
    Record(pressing);
    asset->Enable();
    EXPECT_EQ(events, (Events{"Position Started", "Position Performed"}))
        << "Pressing has no initial state check";
    EXPECT_EQ(position->ReadValue<glm::vec2>(), glm::vec2(40, 50));
    // A button held since before Enable does not start the action by itself; it takes a release,
    // which delivers nothing here, and then a new press.
    Mouse::Current().SetLeftButton(false);
    Mouse::Current().SetLeftButton(true);
    EXPECT_EQ(events,
              (Events{"Position Started", "Position Performed", "Pressing Started", "Pressing Performed"}));
}

TEST_F(InputActionsTest, DisablingCancelsAndSilences) {
    // The lower-case name finds the map too, as lookup ignores case. Enabling the map directly is
    // enough for its actions to respond.
    asset->FindActionMap("clickdragdrop", true)->Enable();
    Record(pressing);
    Mouse::Current().SetPosition({7, 8});
    Mouse::Current().SetLeftButton(true);
    // The button is still down, so disabling has to deliver the cancel itself; no release will
    // reach the action later.
    asset->Disable();
    EXPECT_EQ(events, (Events{"Pressing Started", "Pressing Performed", "Pressing Canceled"}));
    EXPECT_FALSE(asset->Enabled());
    EXPECT_EQ(pressing->Phase(), InputActionPhase::Disabled);
    EXPECT_EQ(position->ReadValue<glm::vec2>(), glm::vec2(0)) << "a disabled action reads zero";
    Mouse::Current().SetLeftButton(false);
    Mouse::Current().SetLeftButton(true);
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(InputActionsTest, CallbacksMayChangeTheirListsAndActions) {
    asset->Enable();
    int removedCalls = 0;
    uint64_t removed = 0;
    // Captures the id by reference because the callback it removes is only added on the next line.
    // When the press arrives, this one runs first and takes the second out of the list being
    // walked, so the second must not be called.
    pressing->Started().Add([&](const InputActionCallbackContext&) { pressing->Started().Remove(removed); });
    removed = pressing->Started().Add([&](const InputActionCallbackContext&) { ++removedCalls; });
    // Disabling from started: performed never comes, canceled does.
    uint64_t disabling =
        pressing->Started().Add([&](const InputActionCallbackContext&) { pressing->Disable(); });
    // Added after the disabling callback, so its started note is never reached. The cancel caused
    // by disabling is still recorded, which leaves that as the single event.
    Record(pressing);
    Mouse::Current().SetLeftButton(true);
    EXPECT_EQ(removedCalls, 0);
    EXPECT_EQ(events, (Events{"Pressing Canceled"})) << "started stops at the disabling callback";
    EXPECT_FALSE(pressing->Enabled());

    // Destroying the whole asset from a callback is safe.
    pressing->Started().Remove(disabling);
    // The button is still held from the earlier press, and enabling does not start this action for
    // a held button. That is why a release comes before the press that triggers the callback
    // below.
    pressing->Enable();
    // Destroys the action whose callback list is running. From here on the pressing pointer
    // dangles, so the rest of the test touches just the asset pointer and the mouse.
    pressing->Performed().Add([&](const InputActionCallbackContext&) { asset.reset(); });
    Mouse::Current().SetLeftButton(false);
    Mouse::Current().SetLeftButton(true);
    EXPECT_EQ(asset, nullptr);
    // One more change after the asset is gone: the device must no longer try to reach the
    // destroyed action.
    Mouse::Current().SetLeftButton(false);
}

TEST_F(InputActionsTest, ThrowingCallbacksAreLoggedAndOthersStillRun) {
    asset->Enable();
    pressing->Performed().Add(
        [](const InputActionCallbackContext&) { throw std::runtime_error("ray cast failed"); });
    // Recorded after the throwing callback, so the performed entry shows that delivery carried on
    // past the exception.
    Record(pressing);
    Mouse::Current().SetLeftButton(true);
    EXPECT_TRUE(Logged(LogLevel::Error, "ray cast failed"));
    EXPECT_EQ(events, (Events{"Pressing Started", "Pressing Performed"}));
}

TEST_F(InputActionsTest, LookUpsAndSchemes) {
    EXPECT_EQ(asset->Name(), "InputActions");
    // Maps and actions can be found by id as well as by name, and both ways give the same object.
    EXPECT_EQ(asset->FindActionMap("map-1"), asset->FindActionMap("ClickDragDrop"));
    EXPECT_EQ(asset->FindAction("pressing"), pressing);
    EXPECT_EQ(asset->FindActionMap("ClickDragDrop")->FindAction("a-2"), position);
    EXPECT_EQ(asset->FindAction("Missing"), nullptr);
    EXPECT_THROW(asset->FindAction("Missing", true), ArgumentException);
    EXPECT_THROW(asset->FindActionMap("Gameplay", true), ArgumentException);
    EXPECT_TRUE(asset->Contains(pressing));
    EXPECT_EQ(asset->Actions().size(), 3u);
    EXPECT_EQ(asset->Bindings().size(), 5u);
    EXPECT_EQ(pressing->Bindings().size(), 2u);
    EXPECT_EQ(position->ValueType(), InputControlType::Vector2);

    // Must hold before the list is indexed below. A scheme that is not found gives -1, not an
    // exception.
    ASSERT_EQ(asset->FindControlSchemeIndex("mobile"), 0);
    EXPECT_EQ(asset->FindControlSchemeIndex("Gamepad"), -1);
    const auto& editor = asset->ControlSchemes()[1];
    EXPECT_TRUE(editor.SupportsDevice(InputDeviceKind::Mouse));
    EXPECT_FALSE(editor.SupportsDevice(InputDeviceKind::Touchscreen));

    InputAction* owner = nullptr;
    InputBinding mask;
    mask.groups = "Editor";
    // The index counts through the bindings of the whole asset: the two for Pressing and the two
    // for Position come first, so the Jump binding is 4.
    EXPECT_EQ(asset->FindBinding(mask, &owner), 4);
    EXPECT_EQ(owner, asset->FindAction("Jump"));
    mask.groups = "Console";
    EXPECT_EQ(asset->FindBinding(mask, &owner), -1);
    // A failed search clears the owner left by the previous one.
    EXPECT_EQ(owner, nullptr);
}

TEST_F(InputActionsTest, BindingMaskAndDevicesLimitTheBindings) {
    asset->Enable();
    Record(pressing);
    // Changing the mask on an enabled asset takes effect at once, so the mouse press that follows
    // finds no binding.
    asset->BindingMask(std::string("Mobile"));
    Mouse::Current().SetLeftButton(true);
    EXPECT_TRUE(events.empty()) << "the mouse binding has no group";
    Touchscreen::Current().SetPress(true);
    EXPECT_EQ(events, (Events{"Pressing Started", "Pressing Performed"}));

    asset->BindingMask(std::nullopt); // re-enabling cancels what was in progress
    EXPECT_EQ(events.back(), "Pressing Canceled");
    asset->Devices(std::vector<InputDeviceKind>{InputDeviceKind::Mouse});
    // Touch and mouse are both still down at this point. Clearing the list lets the next check
    // show that releasing them delivers nothing, not even a second cancel.
    events.clear();
    Touchscreen::Current().SetPress(false);
    Mouse::Current().SetLeftButton(false);
    EXPECT_EQ(events, (Events{})) << "neither had started the action after the change";
    Mouse::Current().SetLeftButton(true);
    EXPECT_EQ(events, (Events{"Pressing Started", "Pressing Performed"}));
}

TEST_F(InputActionsTest, KeyboardKeysByName) {
    InputAction* jump = asset->FindAction("Jump");
    jump->Enable();
    Record(jump);
    Keyboard::Current().SetKey("Space", true);
    EXPECT_TRUE(Keyboard::Current().IsPressed("space"));
    EXPECT_EQ(events, (Events{"Jump Started", "Jump Performed"}));
    Keyboard::Current().SetKey("space", false);
    EXPECT_EQ(events.back(), "Jump Canceled");
    EXPECT_THROW(Keyboard::Current().SetKey("hyper", true), ArgumentException);
    EXPECT_THROW(jump->ReadValue<glm::vec2>(), InvalidOperationException);
    // This action was never enabled, yet asking for the wrong type still throws; the zero that a
    // disabled action reads applies to a matching type.
    EXPECT_THROW(position->ReadValue<float>(), InvalidOperationException);
}

TEST_F(InputActionsTest, ResetReturnsDevicesToRest) {
    asset->Enable();
    Mouse::Current().SetLeftButton(true);
    Mouse::Current().SetPosition({3, 3});
    Keyboard::Current().SetKey("a", true);
    // Puts the devices back to rest but leaves the asset enabled, which is why the phase checked
    // below is Waiting and not Disabled.
    Runtime::Reset();
    EXPECT_FALSE(Mouse::Current().LeftButton());
    EXPECT_EQ(Mouse::Current().Position(), glm::vec2(0));
    EXPECT_FALSE(Keyboard::Current().IsPressed("a"));
    EXPECT_FALSE(pressing->IsPressed());
    EXPECT_EQ(pressing->Phase(), InputActionPhase::Waiting);
}

TEST(InputActionContentTest, BadDescriptionsAreContentErrors) {
    auto with = [](const std::string& actions, const std::string& bindings,
                   const std::string& schemes = "[]") {
        return Json::parse(R"({"maps": [{"name": "M", "actions": )" + actions + R"(, "bindings": )" +
                           bindings + R"(}], "controlSchemes": )" + schemes + "}");
    };
    const std::string button = R"([{"name": "A", "type": "Button"}])";
    const std::string vector = R"([{"name": "A", "type": "Value", "expectedControlType": "Vector2"}])";
    // Covers an unknown device, an unknown control, a control whose type does not fit the action
    // in either direction, a missing action, a composite, an interaction, an unsupported action
    // type, names that differ only in case, and a scheme with an unknown device.
    const Json cases[] = {
        with(button, R"([{"path": "<Gamepad>/buttonSouth", "action": "A"}])"),
        with(button, R"([{"path": "<Mouse>/rightButton", "action": "A"}])"),
        with(button, R"([{"path": "<Mouse>/position", "action": "A"}])"),
        with(vector, R"([{"path": "<Keyboard>/space", "action": "A"}])"),
        with(button, R"([{"path": "<Mouse>/leftButton", "action": "B"}])"),
        with(button, R"([{"path": "", "action": "A", "isComposite": true}])"),
        with(button, R"([{"path": "<Mouse>/leftButton", "action": "A", "interactions": "Hold"}])"),
        with(R"([{"name": "A", "type": "PassThrough"}])", "[]"),
        with(R"([{"name": "A", "type": "Button"}, {"name": "a", "type": "Button"}])", "[]"),
        with(button, "[]", R"([{"name": "S", "devices": [{"devicePath": "<Joystick>"}]}])"),
    };
    for (const Json& d : cases)
        EXPECT_THROW(InputActionAsset::FromJson(d), ContentException) << d.dump();

    // A value action without an expected type takes the type of its first binding.
    auto untyped = InputActionAsset::FromJson(with(R"([{"name": "A", "type": "Value"}])",
                                                   R"([{"path": "<Touchscreen>/position", "action": "A"}])"));
    EXPECT_EQ(untyped->FindAction("A")->ValueType(), InputControlType::Vector2);
}

TEST(InputActionContentTest, LoadsFromContentAndNamesTheFileOnError) {
    TestSupport::TempContent content;
    content.Write("input/Controls.json", kClickDragDrop);
    content.Write("input/Broken.json",
                  R"({"maps": [{"name": "M", "actions": [{"name": "A", "type": "Dash"}]}]})");
    auto asset = InputActionAsset::Load("input/Controls.json");
    EXPECT_NE(asset->FindAction("ClickDragDrop/Position"), nullptr);
    try {
        InputActionAsset::Load("input/Broken.json");
        // Reached only if loading did not throw. It marks the test as failed without an exception
        // of its own, so the catch below cannot swallow it.
        ADD_FAILURE() << "loaded";
    } catch (const ContentException& e) {
        EXPECT_NE(std::string(e.what()).find("input/Broken.json"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("Dash"), std::string::npos) << e.what();
    }
}

TEST(InputActionContentTest, UnknownKeysAreRefusedNamingTheFileAndTheKey) {
    TestSupport::TempContent content;
    // Each expected text starts with the full path to the offending key, with list positions
    // counted from zero. The last case has a known key with a value of the wrong type.
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {R"({"mapz": []})", "'mapz': unknown key"},
        {R"({"maps": [{"name": "M", "actions": [{"name": "A", "type": "Button", "initialStatecheck": true}]}]})",
         "'maps[0].actions[0].initialStatecheck': unknown key"},
        {R"({"maps": [{"name": "M", "actions": [{"name": "A", "type": "Button"}],
                       "bindings": [{"path": "<Mouse>/leftButton", "action": "A", "group": "Mobile"}]}]})",
         "'maps[0].bindings[0].group': unknown key"},
        {R"({"controlSchemes": [{"name": "S", "devices": [{"devicePath": "<Mouse>", "optional": true}]}]})",
         "'controlSchemes[0].devices[0].optional': unknown key"},
        {R"({"maps": [{"name": "M", "actions": [{"name": "A", "type": "Button", "initialStateCheck": 1}]}]})",
         "'maps[0].actions[0].initialStateCheck': expected true or false, got 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        content.Write("input/Bad.json", c.text);
        try {
            InputActionAsset::Load("input/Bad.json");
            ADD_FAILURE() << "loaded";
        } catch (const ContentException& e) {
            // Searching backwards from position 0 can match only at the very start, so this is a
            // prefix test: the message must open with the file name and then the key.
            EXPECT_EQ(std::string(e.what()).rfind(std::string("input/Bad.json: ") + c.expected, 0), 0u) << e.what();
        }
    }
}

namespace {

TEST_F(InputActionsTest, ThePointerButtonListenerHearsEachPressAndReleaseBeforeTheActions) {
    asset->Enable();
    Record(pressing);
    // Writes into the same list as Record, so the comparison at the end shows the order between
    // listener and action as well as the events themselves.
    SetPointerButtonListener([this](InputDeviceKind device, bool pressed, glm::vec2 at) {
        events.push_back(std::string(ToString(device)) + (pressed ? " down " : " up ") +
                         std::to_string(static_cast<int>(at.x)) + "," +
                         std::to_string(static_cast<int>(at.y)));
    });
    Touchscreen::Current().SetPosition({30.f, 40.f});
    Touchscreen::Current().SetPress(true);
    Touchscreen::Current().SetPress(true); // no change, nothing heard
    Touchscreen::Current().SetPress(false);
    Mouse::Current().SetPosition({5.f, 6.f});
    Mouse::Current().SetLeftButton(true);
    // An empty function takes the listener away. The release that follows still cancels the
    // action, but no "Mouse up" entry appears.
    SetPointerButtonListener({});
    Mouse::Current().SetLeftButton(false);
    EXPECT_EQ(events, (Events{"Touchscreen down 30,40", "Pressing Started", "Pressing Performed",
                              "Touchscreen up 30,40", "Pressing Canceled", "Mouse down 5,6",
                              "Pressing Started", "Pressing Performed", "Pressing Canceled"}));
}

} // namespace
