// The window's touches: a "+N" above the exit for each payment, a ripple where a press lands, a
// banner when a gate is bought (a closing message on the last level), a replay's presses rippling
// as the window's do; they change no state.
#include "GameFeel.h"
#include "HeadlessRunner.h"
#include "Replay.h"

#include <engine/core/GameObject.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

using App::GameFeel;
using AppTest::HeadlessRunner;

// The canvas texts of the game feel seen during a run, by object name and text, once each.
class Feel : public HeadlessRunner {
protected:
    // Runs the game in this process on the fixture's data folder, so saves left by an earlier run
    // carry on unless the test forgets them first.
    std::set<std::string> Seen(double seconds, uint64_t seed, bool presentation,
                               Engine::Json* summary = nullptr) {
        std::set<std::string> seen;
        App::RunnerOptions options = HeadlessOptions(seconds, seed, true);
        options.presentation = presentation;
        options.summary = true;
        // Looks after every step, because a text can come and go long before the run ends.
        options.afterStep = [&](long long) {
            for (auto* text : Engine::Runtime::FindObjectsOfType<Engine::Text>()) {
                const std::string& name = text->gameObject().Name();
                if (name == "Income" || name == "Banner") seen.insert(name + " " + text->GetText());
            }
        };
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(App::Run(options, "comfort-station"), 0);
        const std::string out = ::testing::internal::GetCapturedStdout();
        // Parsing takes the whole captured output, so the run may print nothing but the summary.
        if (summary) *summary = Engine::Json::parse(out);
        Engine::Runtime::Reset();
        return seen;
    }
    // Everything of the level bought, its gate for sale and the money to buy it.
    void ReadyTheGate(const std::string& level) {
        WriteSave(R"({"currentLevelName": ")" + level + R"("})");
        // A short run makes the game write a complete level save, which is then edited; the save
        // written above only picks the level.
        RunSeconds(1.0);
        Engine::Json save = ReadJson(level + "_save.json");
        for (auto& record : save["slotsData"])
            record["isPurchased"] = record["isUnlocked"] = true;
        // The gate is unlocked but not marked as bought, so that the autoplayer still has it to
        // buy.
        save["nextLevelAreaData"]["isUnlocked"] = true;
        save["currencyAmount"] = 20000;
        WriteJson(level + "_save.json", save);
        Engine::Runtime::Reset();
    }
};

TEST_F(Feel, EachPaymentRisesAsPlusItsAmountAndTheStateIsTheSameWithoutTheTouches) {
    Engine::Json with, without;
    const std::set<std::string> seen = Seen(40.0, 5, true, &with);
    // With nobody served there would be no payment to look for.
    ASSERT_GT(with["customersServed"].get<int>(), 0);
    EXPECT_TRUE(seen.count("Income +50")) << "the first level pays 50 a customer";
    // Also proves that no banner appeared, as no text may start with anything else.
    for (const std::string& s : seen)
        EXPECT_TRUE(s.starts_with("Income +")) << s;
    // Without this the second run would go on from the first one's saves, and the two state hashes
    // could not be compared.
    ForgetSaves();
    EXPECT_TRUE(Seen(40.0, 5, false, &without).empty()) << "headless runs make none";
    EXPECT_EQ(without["stateHash"], with["stateHash"]);
}

TEST_F(Feel, BuyingAGateShowsTheBannerAndOnTheLastLevelTheClosingMessage) {
    ReadyTheGate("Level1");
    EXPECT_TRUE(Seen(3.0, 1, true).count(std::string("Banner ") + GameFeel::kLevelComplete));
    ForgetSaves();
    ReadyTheGate("Level3");
    const std::set<std::string> last = Seen(3.0, 1, true);
    EXPECT_TRUE(last.count(std::string("Banner ") + GameFeel::kAllLevelsDone));
    // The closing message replaces the usual one rather than following it.
    EXPECT_FALSE(last.count(std::string("Banner ") + GameFeel::kLevelComplete));
}

TEST_F(Feel, AReplayLeavesARippleWhereEachRecordedPressLandsAndPlaysTheSame) {
    App::RunnerOptions options = HeadlessOptions(10.0, 5, true);
    options.record = _data.File("replay.json");
    ASSERT_EQ(App::Run(options, "comfort-station"), 0);
    Engine::Runtime::Reset();
    const App::Replay recorded = App::Replay::Read(_data.File("replay.json"));
    std::set<std::pair<int, int>> pressed, rippled;
    // Positions are rounded to whole points so that tiny float differences do not matter: 199.8
    // and 200.3 both become 200.
    for (const App::ReplayInput& input : recorded.inputs)
        if (input.action == App::ReplayInput::Action::Press)
            pressed.insert({std::lround(input.position.x), std::lround(input.position.y)});
    // Two empty sets would compare equal, so a recording without presses must fail here.
    ASSERT_FALSE(pressed.empty());

    // Fresh options, with no seed or length set: those come from the recording.
    App::RunnerOptions replay;
    replay.headless = true;
    replay.presentation = true;
    replay.contentDir = CS_CONTENT_DIR;
    replay.replay = _data.File("replay.json");
    // The headless screen is the one the presses were made on.
    replay.afterStep = [&](long long) {
        // A ripple is seen on many steps but adds one point as long as it stays put; a drifting
        // one would add points that were never pressed.
        for (auto* image : Engine::Runtime::FindObjectsOfType<Engine::Image>())
            if (image->gameObject().Name() == "Ripple") {
                const glm::vec2 at =
                    image->gameObject().GetComponent<Engine::RectTransform>()->ScreenPosition();
                rippled.insert({std::lround(at.x), std::lround(at.y)});
            }
    };
    EXPECT_EQ(App::Run(replay, "comfort-station"), 0) << "the ripples change no state";
    // Equal sets mean no press lacks a ripple and no ripple lacks a press. Repeated presses on one
    // point count once.
    EXPECT_EQ(rippled, pressed);
}

class Ripple : public TestSupport::RuntimeFixture {};

// Drives the effect by hand with two updates of 0.2 s: after the first the ring is larger, fainter
// and still centred on the press, and by 0.4 s it is gone.
TEST_F(Ripple, APressLeavesARingThatGrowsFadesAndGoes) {
    GameFeel feel;
    feel.Ripple({200.f, 300.f});
    ASSERT_EQ(feel.Effects().size(), 1u);
    Engine::GameObject* ring = feel.Effects()[0].object.Get();
    ASSERT_NE(ring, nullptr);
    auto* rect = ring->GetComponent<Engine::RectTransform>();
    auto* image = ring->GetComponent<Engine::Image>();
    ASSERT_NE(image->Sprite(), nullptr);
    // The front end finds a sprite by name as sprites/<name>.png: the bundled ring must be there.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(CS_CONTENT_DIR) / "sprites" /
                                                 (image->Sprite()->Name() + ".png")))
        << image->Sprite()->Name();
    // Size and alpha are copied before the update, since the same components are read again after
    // it.
    const float firstSide = rect->SizeDelta().x;
    const float firstAlpha = image->Color().w;
    feel.Update(0.2f);
    EXPECT_GT(rect->SizeDelta().x, firstSide);
    EXPECT_LT(image->Color().w, firstAlpha);
    EXPECT_NEAR(rect->ScreenPosition().x, 200.f, 0.5f);
    EXPECT_NEAR(rect->ScreenPosition().y, 300.f, 0.5f);
    feel.Update(0.2f);
    // From here the ring's pointers are no longer used, as its effect has ended.
    EXPECT_TRUE(feel.Effects().empty());
    // A frame passes before the scene is searched for a leftover image, so the list of effects is
    // checked first and the objects after.
    Tick();
    EXPECT_TRUE(Engine::Runtime::FindObjectsOfType<Engine::Image>(true).empty());
}

} // namespace
