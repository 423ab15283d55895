// First-play hints on a real run: on the first level each shows when its moment comes and goes
// for good once the player has done it; other levels show none; and hints change no state.
#include "HeadlessRunner.h"

#include <engine/core/GameObject.h>
#include <engine/ui/Text.h>

#include <string>
#include <vector>

namespace {

using AppTest::HeadlessRunner;

class Hints : public HeadlessRunner {
protected:
    // The hint texts shown during an autoplay run, each time one appears.
    std::vector<std::string> Shown(double seconds, uint64_t seed, Engine::Json* summary = nullptr) {
        std::vector<std::string> shown;
        std::string last;
        App::RunnerOptions options = HeadlessOptions(seconds, seed, true);
        options.summary = true;
        options.afterStep = [&](long long) {
            std::string now;
            for (auto* text : Engine::Runtime::FindObjectsOfType<Engine::Text>())
                if (text->gameObject().Name() == "FirstPlayHint") now = text->GetText();
            if (!now.empty() && now != last) shown.push_back(now);
            last = now;
        };
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(App::Run(options, "comfort-station"), 0);
        const std::string out = ::testing::internal::GetCapturedStdout();
        if (summary) *summary = Engine::Json::parse(out);
        Engine::Runtime::Reset();
        return shown;
    }
};

TEST_F(Hints, OnTheFirstLevelEachHintShowsUntilThePlayerHasDoneItOnce) {
    const std::vector<std::string> first = Shown(60.0, 3);
    ASSERT_GE(first.size(), 2u);
    EXPECT_EQ(first[0], "Tap a waiting customer");
    EXPECT_EQ(first[1], "Now tap a free toilet");
    const Engine::Json settings = ReadJson("settings.json");
    EXPECT_EQ(settings["hintsDone"][0], "TapCustomer");
    EXPECT_EQ(settings["hintsDone"][1], "TapToilet");

    for (const std::string& text : Shown(30.0, 3)) {
        EXPECT_NE(text, "Tap a waiting customer");
        EXPECT_NE(text, "Now tap a free toilet");
    }
}

TEST_F(Hints, OtherLevelsShowNoneAndHintsChangeNoStateOfTheGame) {
    WriteSave(R"({"currentLevelName": "Level2"})");
    EXPECT_TRUE(Shown(20.0, 4).empty());

    ForgetSaves();
    Engine::Json withHints, withoutHints;
    EXPECT_FALSE(Shown(40.0, 6, &withHints).empty());
    ForgetSaves();
    WriteJson("settings.json", {{"hintsDone", {"TapCustomer", "TapToilet", "CleanToilet", "BuyGate"}}});
    EXPECT_TRUE(Shown(40.0, 6, &withoutHints).empty());
    EXPECT_EQ(withoutHints["stateHash"], withHints["stateHash"]);
}

} // namespace
