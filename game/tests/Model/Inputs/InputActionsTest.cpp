// The player's input actions: the bundled "ClickDragDrop" description, what a description must
// hold, and the callback receivers of the map.
#include "support/RuntimeFixture.h"

#include "Model/Inputs/IClickDragDropActions.h"
#include "Model/Inputs/InputActions.h"

#include <engine/content/Json.h>
#include <engine/core/Exceptions.h>
#include <engine/input/InputDevices.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Engine::InputActionType;
using Engine::InputDeviceKind;
using Model::Inputs::InputActions;

// The base set-up runs first, then the content root is set to CS_CONTENT_DIR, the same directory
// from which the refusal test reads input/InputActions.json. A default-constructed InputActions is
// therefore checked against the bundled text.
class Inputs : public TestSupport::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        UseContent(CS_CONTENT_DIR);
    }
};

// Writes every phase it hears as "<action> <phase>".
class Receiver : public Model::Inputs::IClickDragDropActions {
public:
    // Both callbacks append to this one list, so a test can compare the order of phases across the
    // two actions and not just within one.
    std::vector<std::string> heard;
    void OnPressing(const Engine::InputActionCallbackContext& c) override {
        heard.push_back(std::string("Pressing ") + Engine::ToString(c.phase));
    }
    void OnPosition(const Engine::InputActionCallbackContext& c) override {
        heard.push_back(std::string("Position ") + Engine::ToString(c.phase));
    }
};

// A change to the bundled JSON has to be matched here: names, control types, binding order and
// schemes are compared literally.
TEST_F(Inputs, TheBundledDescriptionHoldsTheClickDragDropMapAsDesigned) {
    InputActions actions;
    EXPECT_EQ(actions.asset()->Name(), "InputActions");
    auto map = actions.ClickDragDrop();
    ASSERT_EQ(map.Get()->Actions().size(), 2u);
    ASSERT_EQ(actions.asset()->Maps().size(), 1u);

    Engine::InputAction* pressing = map.Pressing();
    EXPECT_EQ(pressing->Name(), "Pressing");
    EXPECT_EQ(pressing->Type(), InputActionType::Button);
    EXPECT_EQ(pressing->ExpectedControlType(), "Button");
    EXPECT_FALSE(pressing->InitialStateCheck());
    Engine::InputAction* position = map.Position();
    EXPECT_EQ(position->Name(), "Position");
    EXPECT_EQ(position->Type(), InputActionType::Value);
    EXPECT_EQ(position->ExpectedControlType(), "Vector2");
    EXPECT_TRUE(position->InitialStateCheck());

    // A plain copy of the three strings that matter. The defaulted comparison lets two vectors be
    // compared whole, so a missing, extra or reordered binding fails the test.
    struct Binding {
        std::string path, groups, action;
        bool operator==(const Binding&) const = default;
    };
    std::vector<Binding> bindings;
    for (const Engine::InputBinding* b : actions.bindings())
        bindings.push_back({b->path, b->groups, b->action});
    // The order counts beyond this test: the refusal cases below edit the bindings at index 2 and
    // 3, which are the two of Position. The mouse bindings carry no group, and no binding names
    // the Editor group.
    const std::vector<Binding> expected = {{"<Mouse>/leftButton", "", "Pressing"},
                                           {"<Touchscreen>/press", "Mobile", "Pressing"},
                                           {"<Touchscreen>/position", "Mobile", "Position"},
                                           {"<Mouse>/position", "", "Position"}};
    EXPECT_TRUE(bindings == expected);

    const Engine::InputControlScheme& mobile = actions.MobileScheme();
    EXPECT_EQ(mobile.bindingGroup, "Mobile");
    // The size is asserted before indexing, because a failed ASSERT leaves the test while a failed
    // EXPECT would go on to read past the end.
    ASSERT_EQ(mobile.deviceRequirements.size(), 1u);
    EXPECT_EQ(mobile.deviceRequirements[0].device, InputDeviceKind::Touchscreen);
    EXPECT_FALSE(mobile.deviceRequirements[0].isOptional);
    const Engine::InputControlScheme& editor = actions.EditorScheme();
    EXPECT_EQ(editor.bindingGroup, "Editor");
    ASSERT_EQ(editor.deviceRequirements.size(), 2u);
    EXPECT_EQ(editor.deviceRequirements[0].device, InputDeviceKind::Keyboard);
    EXPECT_EQ(editor.deviceRequirements[1].device, InputDeviceKind::Mouse);
    // Never restricted to one scheme: every binding is live.
    EXPECT_FALSE(actions.bindingMask().has_value());
    EXPECT_FALSE(actions.devices().has_value());
}

// The mouse goes first and the touchscreen second, against the same two action objects, so neither
// device needs a map or a scheme of its own.
TEST_F(Inputs, BothPointersPressAndMoveThroughTheSameTwoActions) {
    InputActions actions;
    actions.Enable();
    auto map = actions.ClickDragDrop();

    Engine::Mouse::Current().SetPosition({10.f, 20.f});
    Engine::Mouse::Current().SetLeftButton(true);
    EXPECT_TRUE(map.Pressing()->IsPressed());
    EXPECT_EQ(map.Position()->ReadValue<glm::vec2>(), glm::vec2(10.f, 20.f));
    // The button must be up before the touch begins. Otherwise the second IsPressed check could
    // pass on the mouse alone.
    Engine::Mouse::Current().SetLeftButton(false);

    Engine::Touchscreen::Current().SetPosition({300.f, 400.f});
    Engine::Touchscreen::Current().SetPress(true);
    EXPECT_TRUE(map.Pressing()->IsPressed());
    // The mouse still rests at (10, 20), so reading (300, 400) shows that the device moved last
    // supplies the value.
    EXPECT_EQ(map.Position()->ReadValue<glm::vec2>(), glm::vec2(300.f, 400.f));
}

// Each case damages the bundled description in one way and expects the constructor to throw with a
// message that names the damage. Starting from the valid text keeps other errors from being the
// reason.
TEST_F(Inputs, ADescriptionWithoutTheMapOrEitherActionOfItsKindIsRefused) {
    std::ifstream bundled(std::string(CS_CONTENT_DIR) + "/input/InputActions.json");
    std::stringstream text;
    text << bundled.rdbuf();
    const Engine::Json description = Engine::Json::parse(text.str());
    struct Case {
        const char* name;
        std::function<void(Engine::Json&)> change;
        const char* message;
    };
    // Builds a change that renames the action at an index. The inner lambda captures by value
    // because it runs after this helper has returned; the captured name is a pointer to a string
    // literal, which stays valid.
    auto renameAction = [](int index, const char* name) {
        return [=](Engine::Json& d) {
            auto& map = d["maps"][0];
            // Copied before the name is overwritten, since the loop below still needs the old name
            // to find the bindings that refer to it.
            std::string old = map["actions"][index]["name"];
            map["actions"][index]["name"] = name;
            // The bindings follow the rename, so the description stays consistent in itself and
            // the absent name is the one thing left to complain about.
            for (auto& b : map["bindings"])
                if (b["action"] == old) b["action"] = name;
        };
    };
    const Case cases[] = {
        {"no map", [](Engine::Json& d) { d["maps"][0]["name"] = "Other"; }, "No action map 'ClickDragDrop'"},
        {"no Pressing", renameAction(0, "Push"), "No action 'Pressing'"},
        {"no Position", renameAction(1, "Where"), "No action 'Position'"},
        {"Position a button",
         [](Engine::Json& d) {
             // Type, control type and both paths change together, which makes Position a
             // well-formed button. The refusal then comes from the kind the map requires and not
             // from a binding that does not match its action.
             auto& map = d["maps"][0];
             map["actions"][1]["type"] = "Button";
             map["actions"][1]["expectedControlType"] = "Button";
             map["bindings"][2]["path"] = "<Touchscreen>/press";
             map["bindings"][3]["path"] = "<Mouse>/leftButton";
         },
         "'Position' of 'InputActions' is not a Vector2 value"},
        {"Pressing a value", [](Engine::Json& d) { d["maps"][0]["actions"][0]["type"] = "Value"; },
         "'Pressing' of 'InputActions' is not a button"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy per case, so that one case's change does not leak into the next. The file
        // written below is overwritten on each pass.
        Engine::Json changed = description;
        c.change(changed);
        Content().Write("input/Changed.json", changed.dump());
        try {
            InputActions actions("input/Changed.json");
            // Reached when the constructor did not throw. ADD_FAILURE records the failure without
            // throwing, so the catch block is not entered and the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const std::exception& e) {
            // A substring is enough, which leaves the text around it free to change. The full
            // message is printed on a mismatch.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

// Covers the receiver's whole life in one map: added, replaced through SetCallbacks, then removed.
TEST_F(Inputs, AReceiverHearsEveryPhaseOfBothActionsOnceUntilItIsRemoved) {
    InputActions actions;
    actions.Enable();
    auto map = actions.ClickDragDrop();
    Receiver first, second;
    map.AddCallbacks(&first);
    map.AddCallbacks(&first); // a second registration is ignored
    // A null receiver has to be accepted quietly; the input that follows would reach it if it had
    // been stored.
    map.AddCallbacks(nullptr);

    Engine::Mouse::Current().SetPosition({5.f, 5.f});
    Engine::Mouse::Current().SetLeftButton(true);
    Engine::Mouse::Current().SetLeftButton(false);
    Engine::Mouse::Current().SetPosition({0.f, 0.f});
    // Moving to (5, 5) starts and performs Position, the press and release give Pressing its three
    // phases, and the return to (0, 0) cancels Position, zero being its resting value. Had the
    // second registration counted, entries would appear twice.
    EXPECT_EQ(first.heard,
              (std::vector<std::string>{"Position Started", "Position Performed", "Pressing Started",
                                        "Pressing Performed", "Pressing Canceled", "Position Canceled"}));

    // Setting replaces every receiver; removing leaves none.
    first.heard.clear();
    map.SetCallbacks(&second);
    Engine::Mouse::Current().SetLeftButton(true);
    EXPECT_TRUE(first.heard.empty());
    EXPECT_EQ(second.heard, (std::vector<std::string>{"Pressing Started", "Pressing Performed"}));
    map.RemoveCallbacks(&second);
    // The release would add "Pressing Canceled" if the receiver were still registered, so a size
    // of 2 proves the removal.
    Engine::Mouse::Current().SetLeftButton(false);
    EXPECT_EQ(second.heard.size(), 2u);
}

TEST_F(Inputs, ADisposedSetHasNoAssetAndRefusesUse) {
    InputActions actions;
    actions.Enable();
    actions.Dispose();
    EXPECT_EQ(actions.asset(), nullptr);
    // The map can still be asked for after disposal and hands out null actions. Enabling throws
    // instead, both on the set and through the map.
    EXPECT_EQ(actions.ClickDragDrop().Pressing(), nullptr);
    EXPECT_THROW(actions.Enable(), Engine::InvalidOperationException);
    EXPECT_THROW(actions.ClickDragDrop().Enable(), Engine::InvalidOperationException);
}

} // namespace
