/*
 * Writes controller JSON into the fixture's content folder, loads it onto an animator and checks
 * what the animator then does. The first fixture's controller has parameters but no states, so its
 * tests see only setters, getters and the trigger record. The second fixture's controller is a
 * state graph, which moves on Tick: a test changes parameters, runs frames and then reads the
 * current state. Broken controller files are expected to throw on load, while wrong parameter
 * names or types on a live animator are expected to log a warning and change nothing.
 */
#include "support/RuntimeFixture.h"

#include <engine/core/Exceptions.h>
#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/flow/Time.h>
#include <engine/render/Animator.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {
class AnimatorTest : public TestSupport::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        // The two defaults differ from false and 0, so a loader that ignored "default" would be
        // caught. "Need" has none and must read as 0.
        Content().Write("animators/Customer.json", R"({"parameters": [
            {"name": "Walk", "type": "Trigger"},
            {"name": "Wait", "type": "Trigger"},
            {"name": "IsDirty", "type": "Bool", "default": true},
            {"name": "Speed", "type": "Float", "default": 1.5},
            {"name": "Need", "type": "Int"}]})");
        animator = GameObject::Create("Customer")->AddComponent<Animator>();
        animator->Controller(AnimatorController::Load("animators/Customer.json"));
    }
    // Assigned again for every test, since GoogleTest builds a new fixture object each time. The
    // fixture itself never deletes it.
    Animator* animator = nullptr;
};
} // namespace

TEST_F(AnimatorTest, ParametersStartFromDefaultsAndTakeValues) {
    EXPECT_TRUE(animator->GetBool("IsDirty"));
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 1.5f);
    EXPECT_EQ(animator->GetInteger("Need"), 0);
    // Each new value differs from the starting one (true to false, 1.5 to 3, 0 to 2), so a setter
    // that did nothing would fail below.
    animator->SetBool("IsDirty", false);
    animator->SetFloat("Speed", 3.f);
    animator->SetInteger("Need", 2);
    EXPECT_FALSE(animator->GetBool("IsDirty"));
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 3.f);
    EXPECT_EQ(animator->GetInteger("Need"), 2);
}

TEST_F(AnimatorTest, TriggersStaySetUntilResetAndAreRecorded) {
    // "Walk" is set twice with "Wait" between, because the record keeps order and repeats while
    // the set state is a plain yes or no: one reset clears both settings of "Walk".
    animator->SetTrigger("Walk");
    animator->SetTrigger("Wait");
    animator->SetTrigger("Walk");
    EXPECT_EQ(animator->FiredTriggers(), (std::vector<std::string>{"Walk", "Wait", "Walk"}));
    EXPECT_TRUE(animator->IsTriggerSet("Walk"));
    animator->ResetTrigger("Walk");
    EXPECT_FALSE(animator->IsTriggerSet("Walk"));
    // Consuming reports whether the trigger was set and clears it in the same call, so the second
    // call returns false.
    EXPECT_TRUE(animator->ConsumeTrigger("Wait"));
    EXPECT_FALSE(animator->ConsumeTrigger("Wait"));
    EXPECT_FALSE(animator->IsTriggerSet("Wait"));
}

TEST_F(AnimatorTest, UnknownOrMistypedParametersWarnAndChangeNothing) {
    ScopedLogCapture log;
    // Four misuses follow: an unknown trigger, a Bool written to a Float, a Float written to a
    // Trigger and a read of an unknown name. The queries after them use right names and types and
    // must not warn, which is why the count below is exactly 4.
    animator->SetTrigger("Run");
    animator->SetBool("Speed", true);
    animator->SetFloat("Walk", 2.f);
    EXPECT_FALSE(animator->GetBool("Missing"));
    EXPECT_TRUE(animator->FiredTriggers().empty());
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 1.5f);
    EXPECT_FALSE(animator->IsTriggerSet("Walk"));
    EXPECT_EQ(log->Count(LogLevel::Warning), 4u);
    EXPECT_TRUE(log->Contains(LogLevel::Warning,
                              "Animator on 'Customer': SetTrigger: parameter 'Run' does not exist"));
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "parameter 'Speed' is a Float, not a Bool"));
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "parameter 'Walk' is a Trigger, not a Float"));
}

TEST_F(AnimatorTest, WithoutControllerEveryParameterIsUnknown) {
    auto* bare = GameObject::Create("Bare")->AddComponent<Animator>();
    ScopedLogCapture log;
    // The fixture's controller does have a "Walk", but this component was never given a
    // controller, so the warning adds that as the reason.
    bare->SetTrigger("Walk");
    EXPECT_TRUE(bare->FiredTriggers().empty());
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "parameter 'Walk' does not exist (no controller)"));
}

TEST_F(AnimatorTest, BadControllersAreContentErrors) {
    // A repeated name is refused even when the two types differ. The other two files try an
    // unknown type and a default on a Trigger, which may not have one.
    Content().Write("animators/Twice.json",
                    R"({"parameters": [{"name": "A", "type": "Bool"}, {"name": "A", "type": "Int"}]})");
    Content().Write("animators/Kind.json", R"({"parameters": [{"name": "A", "type": "Vector"}]})");
    Content().Write("animators/Default.json",
                    R"({"parameters": [{"name": "A", "type": "Trigger", "default": true}]})");
    for (const char* file : {"animators/Twice.json", "animators/Kind.json", "animators/Default.json"})
        EXPECT_THROW(AnimatorController::Load(file), ContentException) << file;
}

TEST_F(AnimatorTest, UnknownKeysInControllersAreRefusedNamingTheFileAndTheKey) {
    Content().Write("animators/Typo.json",
                    R"({"parameters": [{"name": "A", "type": "Bool", "defualt": true}]})");
    try {
        AnimatorController::Load("animators/Typo.json");
        // Reached only if the load returns normally. ADD_FAILURE records the failure without
        // throwing, so the catch below does not see it.
        ADD_FAILURE() << "loaded";
    } catch (const ContentException& e) {
        // The whole text is compared: the file, then the path to the key with its array index,
        // then the reason.
        EXPECT_STREQ(e.what(), "animators/Typo.json: 'parameters[0].defualt': unknown key");
    }
}

namespace {
// A cleaner-like graph: triggers from any state, a bool and a float condition, an exit time.
class AnimatorGraphTest : public TestSupport::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        // A transition without "from" applies in any state. File order matters, as "Walk" stands
        // before "Clean", and "Idle" is listed second so that the default cannot be confused with
        // the first state.
        Content().Write("animators/Graph.json", R"({
            "parameters": [{"name": "Walk", "type": "Trigger"}, {"name": "Clean", "type": "Trigger"},
                           {"name": "Busy", "type": "Bool"}, {"name": "Speed", "type": "Float"},
                           {"name": "Mood", "type": "Int"}],
            "states": ["Wait", "Idle", "Walk", "Clean", "Run", "Happy"],
            "defaultState": "Idle",
            "transitions": [
                {"to": "Walk", "trigger": "Walk"},
                {"to": "Clean", "trigger": "Clean"},
                {"from": "Walk", "to": "Run", "conditions": [{"parameter": "Speed", "greater": 3}]},
                {"from": "Run", "to": "Walk", "conditions": [{"parameter": "Speed", "less": 1}]},
                {"from": "Clean", "to": "Idle", "exitTime": 0.5,
                 "conditions": [{"parameter": "Busy", "equals": false}]},
                {"to": "Happy", "conditions": [{"parameter": "Mood", "equals": 2}]}]})");
        animator = GameObject::Create("Cleaner")->AddComponent<Animator>();
        animator->Controller(AnimatorController::Load("animators/Graph.json"));
    }
    Animator* animator = nullptr;
};
} // namespace

TEST_F(AnimatorGraphTest, StartsInTheDefaultStateAndTakesATriggerOnTheNextFrame) {
    EXPECT_EQ(animator->CurrentState(), "Idle");
    // Setting a trigger only marks it. The next frame takes the transition and clears the mark, so
    // the state is still "Idle" until Tick.
    animator->SetTrigger("Walk");
    EXPECT_EQ(animator->CurrentState(), "Idle");
    Tick(1);
    EXPECT_EQ(animator->CurrentState(), "Walk");
    EXPECT_FALSE(animator->IsTriggerSet("Walk"));
    // Nothing leads out of "Walk" now: Speed is 0, not above 3, Mood is 0, and the trigger has
    // been used up.
    Tick(3);
    EXPECT_EQ(animator->CurrentState(), "Walk");

    // Without "defaultState" the first listed state is the start, and it is entered without
    // waiting for a frame.
    Content().Write("animators/First.json", R"({"states": ["A", "B"]})");
    auto* other = GameObject::Create("Other")->AddComponent<Animator>();
    other->Controller(AnimatorController::Load("animators/First.json"));
    EXPECT_EQ(other->CurrentState(), "A");
}

TEST_F(AnimatorGraphTest, TwoTriggersOfOneFrameAreTakenOneAFrameInFileOrder) {
    // Set in the opposite order to the file, to show that the file's order decides. "Clean" loses
    // the first frame but stays set, and is taken from "Walk" on the second.
    animator->SetTrigger("Clean");
    animator->SetTrigger("Walk");
    Tick(1);
    EXPECT_EQ(animator->CurrentState(), "Walk");
    EXPECT_TRUE(animator->IsTriggerSet("Clean"));
    Tick(1);
    EXPECT_EQ(animator->CurrentState(), "Clean");
}

TEST_F(AnimatorGraphTest, ATriggerReentersItsOwnStateButConditionsAloneDoNot) {
    animator->SetInteger("Mood", 2);
    Tick(1);
    EXPECT_EQ(animator->CurrentState(), "Happy");
    // The Mood condition still holds in "Happy". If it could re-enter its own state, the state
    // time would start over every frame instead of reaching five frames.
    Tick(5);
    EXPECT_EQ(animator->CurrentState(), "Happy");
    EXPECT_NEAR(animator->StateTime(), 5 * kFrameSeconds, 1e-5);

    // Mood has to leave 2 first, or its any-state transition would pull the graph out of "Walk"
    // again.
    animator->SetInteger("Mood", 0);
    animator->SetTrigger("Walk");
    // The first of these frames enters "Walk" and the other nine build up state time, so the 0
    // checked below proves a restart.
    Tick(10);
    animator->SetTrigger("Walk");
    Tick(1);
    EXPECT_EQ(animator->CurrentState(), "Walk");
    EXPECT_FLOAT_EQ(animator->StateTime(), 0.f);
}

TEST_F(AnimatorGraphTest, ATriggerLeftSetAfterOthersWereSetTwiceResetOrConsumedIsStillTaken) {
    // A tally of set triggers that counted "Walk" twice, or took it off twice, would go wrong here
    // and could hide "Clean", which is still set.
    animator->SetTrigger("Walk");
    animator->SetTrigger("Walk");
    animator->SetTrigger("Clean");
    animator->ResetTrigger("Walk");
    EXPECT_FALSE(animator->ConsumeTrigger("Walk"));
    Tick(1);
    EXPECT_EQ(animator->CurrentState(), "Clean");
    // With none set, the conditions still rule.
    animator->SetInteger("Mood", 2);
    Tick(1);
    EXPECT_EQ(animator->CurrentState(), "Happy");
}

TEST_F(AnimatorGraphTest, FloatConditionsCompareAgainstTheirThreshold) {
    animator->SetTrigger("Walk");
    Tick(1);
    // Both comparisons are strict: 3 is not greater than 3 and 1 is not less than 1, so the state
    // holds on each threshold and moves only at 3.5 and 0.5.
    animator->SetFloat("Speed", 3.f);
    Tick(2);
    EXPECT_EQ(animator->CurrentState(), "Walk");
    animator->SetFloat("Speed", 3.5f);
    Tick(1);
    EXPECT_EQ(animator->CurrentState(), "Run");
    animator->SetFloat("Speed", 1.f);
    Tick(2);
    EXPECT_EQ(animator->CurrentState(), "Run");
    animator->SetFloat("Speed", 0.5f);
    Tick(1);
    EXPECT_EQ(animator->CurrentState(), "Walk");
}

TEST_F(AnimatorGraphTest, AnExitTimeWaitsForGameTimeAndABoolCondition) {
    animator->SetBool("Busy", true);
    animator->SetTrigger("Clean");
    Tick(1);
    EXPECT_EQ(animator->CurrentState(), "Clean");
    // A full second is well past the exit time of 0.5, so only the Busy condition can be holding
    // the state.
    Tick(kFramesPerSecond);
    EXPECT_EQ(animator->CurrentState(), "Clean");
    animator->SetBool("Busy", false);
    Tick(1);
    EXPECT_EQ(animator->CurrentState(), "Idle");

    // Busy is now false, which leaves the exit time alone in charge. The first frame enters
    // "Clean", a quarter of a second is too short, and a second quarter plus one spare frame
    // passes 0.5.
    animator->SetTrigger("Clean");
    Tick(1);
    Tick(kFramesPerSecond / 4);
    EXPECT_EQ(animator->CurrentState(), "Clean");
    Tick(kFramesPerSecond / 4 + 1);
    EXPECT_EQ(animator->CurrentState(), "Idle");
}

TEST_F(AnimatorGraphTest, TimeScaleZeroStandsTheGraphStill) {
    // Frames still run at scale 0, but no transition is taken and no state time passes. The
    // trigger is neither used nor lost, so it works on the first frame after the scale returns to
    // 1.
    Time::TimeScale(0.f);
    animator->SetTrigger("Walk");
    Tick(10);
    EXPECT_EQ(animator->CurrentState(), "Idle");
    EXPECT_FLOAT_EQ(animator->StateTime(), 0.f);
    EXPECT_TRUE(animator->IsTriggerSet("Walk"));
    Time::TimeScale(1.f);
    Tick(1);
    EXPECT_EQ(animator->CurrentState(), "Walk");
}

TEST_F(AnimatorGraphTest, BadGraphsAreContentErrorsNamingTheKey) {
    // Shared start of every case; it ends in a comma so that the graph fragment can follow
    // directly.
    const char* params = R"("parameters": [{"name": "T", "type": "Trigger"}, {"name": "B", "type": "Bool"},
                                           {"name": "F", "type": "Float"}], )";
    // The error is a part of the expected message, not all of it.
    struct Case {
        const char* graph;
        const char* error;
    } cases[] = {
        {R"("states": ["A", "A"])", "'states[1]': state 'A' twice"},
        {R"("states": ["A"], "defaultState": "B")", "'defaultState': unknown state 'B'"},
        {R"("states": ["A"], "transitions": [{"to": "C", "trigger": "T"}])", "'transitions[0].to': unknown state 'C'"},
        {R"("states": ["A"], "transitions": [{"to": "A", "trigger": "B"}])", "'B' is not a trigger"},
        {R"("states": ["A"], "transitions": [{"to": "A"}])", "needs a trigger, a condition or an exit time"},
        {R"("states": ["A"], "transitions": [{"to": "A", "conditions": [{"parameter": "X", "less": 1}]}])",
         "unknown parameter 'X'"},
        {R"("states": ["A"], "transitions": [{"to": "A", "conditions": [{"parameter": "T", "equals": true}]}])",
         "belongs in \"trigger\""},
        {R"("states": ["A"], "transitions": [{"to": "A", "conditions": [{"parameter": "B", "greater": 0}]}])",
         "a Bool parameter is compared with \"equals\""},
        {R"("states": ["A"], "transitions": [{"to": "A", "conditions": [{"parameter": "F", "equals": 1}]}])",
         "a Float parameter is compared"},
        {R"("states": ["A"], "transitions": [{"to": "A", "exitTime": -1}])", "not negative"},
        {R"("states": ["A"], "transitions": [{"to": "A", "trigger": "T", "when": 1}])", "'transitions[0].when': unknown key"},
    };
    int n = 0;
    for (const auto& c : cases) {
        // Each case gets its own file name, so no case can be answered by an earlier one's file.
        std::string file = "animators/Bad" + std::to_string(n++) + ".json";
        Content().Write(file, std::string("{") + params + c.graph + "}");
        try {
            AnimatorController::Load(file);
            ADD_FAILURE() << "loaded " << c.graph;
        } catch (const ContentException& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
    }
}
