#include "support/RuntimeFixture.h"

#include <engine/core/Exceptions.h>
#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/render/Animator.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {
class AnimatorTest : public TestSupport::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        Content().Write("animators/Customer.json", R"({"parameters": [
            {"name": "Walk", "type": "Trigger"},
            {"name": "Wait", "type": "Trigger"},
            {"name": "IsDirty", "type": "Bool", "default": true},
            {"name": "Speed", "type": "Float", "default": 1.5},
            {"name": "Need", "type": "Int"}]})");
        animator = GameObject::Create("Customer")->AddComponent<Animator>();
        animator->Controller(AnimatorController::Load("animators/Customer.json"));
    }
    Animator* animator = nullptr;
};
} // namespace

TEST_F(AnimatorTest, ParametersStartFromDefaultsAndTakeValues) {
    EXPECT_TRUE(animator->GetBool("IsDirty"));
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 1.5f);
    EXPECT_EQ(animator->GetInteger("Need"), 0);
    animator->SetBool("IsDirty", false);
    animator->SetFloat("Speed", 3.f);
    animator->SetInteger("Need", 2);
    EXPECT_FALSE(animator->GetBool("IsDirty"));
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 3.f);
    EXPECT_EQ(animator->GetInteger("Need"), 2);
}

TEST_F(AnimatorTest, TriggersStaySetUntilResetAndAreRecorded) {
    animator->SetTrigger("Walk");
    animator->SetTrigger("Wait");
    animator->SetTrigger("Walk");
    EXPECT_EQ(animator->FiredTriggers(), (std::vector<std::string>{"Walk", "Wait", "Walk"}));
    EXPECT_TRUE(animator->IsTriggerSet("Walk"));
    animator->ResetTrigger("Walk");
    EXPECT_FALSE(animator->IsTriggerSet("Walk"));
    EXPECT_TRUE(animator->ConsumeTrigger("Wait"));
    EXPECT_FALSE(animator->ConsumeTrigger("Wait"));
    EXPECT_FALSE(animator->IsTriggerSet("Wait"));
}

TEST_F(AnimatorTest, UnknownOrMistypedParametersWarnAndChangeNothing) {
    ScopedLogCapture log;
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
    bare->SetTrigger("Walk");
    EXPECT_TRUE(bare->FiredTriggers().empty());
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "parameter 'Walk' does not exist (no controller)"));
}

TEST_F(AnimatorTest, BadControllersAreContentErrors) {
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
        ADD_FAILURE() << "loaded";
    } catch (const ContentException& e) {
        EXPECT_STREQ(e.what(), "animators/Typo.json: 'parameters[0].defualt': unknown key");
    }
}
