// The player's keys and buttons: pause, speed, mute and the statistics panel with its chart of
// income per minute.
#include "PlayerControls.h"
#include "LevelStatistics.h"
#include "PlayControl.h"
#include "PlayerSettings.h"
#include "support/RuntimeFixture.h"

#include "Events/Economics.h"
#include "Events/Levels.h"

#include <engine/core/GameObject.h>
#include <engine/core/Runtime.h>
#include <engine/flow/MessageBroker.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>

#include <string>
#include <vector>

namespace {

using Action = App::PlayerControls::Action;
using App::StatisticsPanel;

// Drives the controls through keys, button presses and direct actions, and checks the outcome in
// the objects around them. Payments published on the broker reach the statistics, which the panel
// shows, while keys and presses act on the play control and the settings. The fixture owns all of
// these, so a test can look at either side of the controls. The chart test at the end needs no
// fixture, as its points come from a static function.
class PlayerControlsTest : public TestSupport::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        DataFolder();
        // Subscribed before a test publishes anything, since a payment sent earlier would be
        // missing from the totals.
        statistics.Subscribe(broker);
    }
    // Takes the button's place from its rectangle on screen, so the tests keep pressing the right
    // spot when the layout changes.
    glm::vec2 Middle(Action action) {
        return controls.Button(action)
            ->gameObject()
            .GetComponent<Engine::RectTransform>()
            ->ScreenRect()
            .Center();
    }
    size_t Named(const std::string& name) {
        size_t n = 0;
        // Objects queued for destruction can still be in the runtime's list, so they are skipped;
        // the condition adds 1 or 0.
        for (Engine::GameObject* object : Engine::Runtime::Objects())
            n += !object->IsDestroyQueued() && object->Name() == name;
        return n;
    }

    // Members are destroyed in reverse order: the controls go first, then the statistics, and the
    // broker they subscribed to after both. Keep users below what they use.
    Engine::MessageBroker broker;
    App::PlayControl control;
    App::PlayerSettings settings;
    App::LevelStatistics statistics;
    int pauses = 0;
    // The controls ask for a pause through this callback instead of pausing by themselves. It
    // toggles, so a second request resumes, and it counts how often it was asked.
    App::PlayerControls controls{control, settings, statistics, [this] {
                                     ++pauses;
                                     if (control.IsPaused())
                                         control.Resume();
                                     else
                                         control.Pause();
                                 }};
};

TEST_F(PlayerControlsTest, KeysPauseSetTheSpeedAndMuteAndTheSettingsKeepSpeedAndMute) {
    EXPECT_TRUE(controls.Key("p"));
    EXPECT_TRUE(control.IsPaused());
    EXPECT_TRUE(controls.Key("3"));
    EXPECT_EQ(control.Speed(), 3);
    EXPECT_TRUE(controls.Key("m"));
    // A key without a meaning here returns false, which tells the caller that it was not used.
    EXPECT_FALSE(controls.Key("x"));
    // Only the first key reached the callback; speed, mute and the unknown key did not.
    EXPECT_EQ(pauses, 1);
    // The test never calls Save, so values found in the file show that the controls save each
    // change themselves.
    const App::PlayerSettings saved = App::PlayerSettings::Load();
    EXPECT_EQ(saved.speed, 3);
    EXPECT_TRUE(saved.muted);
    // As the callback toggles, this resumes only if the game is still paused: the speed and mute
    // keys must have left the pause alone.
    EXPECT_TRUE(controls.Key("p"));
    EXPECT_FALSE(control.IsPaused());
}

TEST_F(PlayerControlsTest, AButtonPressIsTheControlsOwnAndLightsWhatIsChosen) {
    controls.Update();
    EXPECT_TRUE(controls.Press(Middle(Action::Speed2)));
    EXPECT_EQ(control.Speed(), 2);
    // Compares the red parts of two buttons and no exact colour, so the shades can be changed
    // freely.
    EXPECT_GT(controls.Button(Action::Speed2)->Color().x, controls.Button(Action::Speed1)->Color().x)
        << "lit";
    EXPECT_TRUE(controls.Press(Middle(Action::Pause)));
    EXPECT_TRUE(control.IsPaused());
    // The label names what the next press will do, so a paused game offers "Play".
    EXPECT_EQ(controls.Button(Action::Pause)->gameObject().GetComponentInChildren<Engine::Text>()->GetText(),
              "Play");
    EXPECT_FALSE(controls.Press({10.f, 10.f})) << "the game's";
}

TEST_F(PlayerControlsTest, TheStatisticsButtonOpensAPanelWithTheIncomeChartAndClosesIt) {
    broker.Publish(Events::Levels::LevelLoadedEvent{"Level1"});
    broker.Publish(Events::Economics::AddCurrencyEvent{50});
    // 61 seconds carry the second payment into the second minute: 50 falls in the first, 100 in
    // the next, which gives the two points below.
    Tick(61 * kFramesPerSecond);
    broker.Publish(Events::Economics::AddCurrencyEvent{100});
    controls.Update();
    EXPECT_TRUE(controls.Press(Middle(Action::Statistics)));
    ASSERT_TRUE(controls.StatisticsOpen());
    EXPECT_EQ(Named("Point"), 2u);
    EXPECT_GT(Named("Dot"), 50u) << "a line from the first minute to the second";
    std::vector<std::string> lines;
    for (auto* text : controls.Panel().Root()->GetComponentsInChildren<Engine::Text>())
        lines.push_back(text->GetText());
    // An assertion that stops the test here, because the lines are then read by index.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Level1: 1 min played");
    // The total over both minutes: 50 + 100.
    EXPECT_EQ(lines[2], "Income 150   Spending 0");

    // While open it keeps up with the level, and is left alone while nothing it shows moves.
    const Engine::GameObject* shown = controls.Panel().Root();
    Tick();
    controls.RefreshPanel();
    // The same root object means the refresh did not rebuild the panel.
    EXPECT_EQ(controls.Panel().Root(), shown);
    broker.Publish(Events::Economics::AddCurrencyEvent{25});
    controls.RefreshPanel();
    ASSERT_TRUE(controls.StatisticsOpen());
    // Looked up again from the root, as the refresh may have replaced the objects read earlier.
    // 150 + 25 makes 175.
    EXPECT_EQ(controls.Panel().Root()->GetComponentsInChildren<Engine::Text>()[2]->GetText(),
              "Income 175   Spending 0");
    // With the 61 seconds and one frame before, just over 121 seconds are played, shown as 2 whole
    // minutes.
    Tick(60 * kFramesPerSecond);
    controls.RefreshPanel();
    EXPECT_EQ(controls.Panel().Root()->GetComponentsInChildren<Engine::Text>()[0]->GetText(),
              "Level1: 2 min played");
    controls.Do(Action::Statistics);
    EXPECT_FALSE(controls.StatisticsOpen());
    Tick();
    EXPECT_EQ(Named("Point"), 0u);
}

TEST(StatisticsPanelChart, MinutesSpreadAcrossTheWidthAndTheBestMinuteReachesTheTop) {
    auto minutes = [](std::vector<int64_t> incomes) {
        std::vector<App::LevelTally> out;
        for (int64_t income : incomes)
            out.push_back({.income = income});
        return out;
    };
    const glm::vec2 size = StatisticsPanel::kChartSize;
    EXPECT_TRUE(StatisticsPanel::ChartPoints({}).empty());
    // A single minute stands at half the width, and a best income of 0 must leave it at the bottom
    // without a division by zero.
    EXPECT_EQ(StatisticsPanel::ChartPoints(minutes({0})), (std::vector<glm::vec2>{{size.x / 2, 0.f}}));
    // Height is the share of the best minute: 50 of 100 is half the chart.
    EXPECT_EQ(StatisticsPanel::ChartPoints(minutes({0, 50, 100})),
              (std::vector<glm::vec2>{{0.f, 0.f}, {size.x / 2, size.y / 2}, {size.x, size.y}}));
    // More minutes than the chart shows. The 20 at the end is the best and must still be there, at
    // the top right, so the oldest are dropped; a 10 then reaches half the height.
    std::vector<int64_t> long_(40, 10);
    long_[39] = 20;
    const auto last = StatisticsPanel::ChartPoints(minutes(long_));
    ASSERT_EQ(last.size(), StatisticsPanel::kMinutesShown);
    EXPECT_EQ(last.back(), size);
    EXPECT_EQ(last.front().y, size.y / 2);
    // A negative income (only an edited record holds one) stays on the chart.
    EXPECT_EQ(StatisticsPanel::ChartPoints(minutes({-1'000'000'000'000, 100})),
              (std::vector<glm::vec2>{{0.f, 0.f}, {size.x, size.y}}));
}

} // namespace
