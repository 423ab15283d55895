// Each sound effect follows its event, and every effect has its synthesised sound in the content.
#include "SoundCues.h"

#include "Events/Boosters.h"
#include "Events/CustomerCycle.h"
#include "Events/Economics.h"
#include "Events/Interactions.h"
#include "Events/Selection.h"

#include <engine/flow/MessageBroker.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace {

using App::SoundEffect;

struct Heard : App::ISoundOutput {
    std::vector<SoundEffect> played;
    void Play(SoundEffect effect) override { played.push_back(effect); }
};

TEST(SoundCues, EachEffectFollowsItsEventAndOtherEventsAreSilent) {
    Engine::MessageBroker broker;
    Heard heard;
    {
        App::SoundCues cues(heard);
        cues.Subscribe(broker);
        broker.Publish(Events::Economics::AddCurrencyEvent{50});
        broker.Publish(Events::Economics::SpendCurrencyEvent{10});
        broker.Publish(Events::Interactions::AppointmentJudgedEvent{true});
        broker.Publish(Events::Interactions::AppointmentJudgedEvent{false});
        broker.Publish(Events::CustomerCycle::CustomerMissedEvent{});
        broker.Publish(Events::CustomerCycle::ToiletUseStartedEvent{});
        broker.Publish(Events::Boosters::BoosterActivatedEvent{});
        broker.Publish(Events::Selection::ActorUnSelectedEvent{});
        broker.Publish(Events::Economics::CurrencyAmountChangedEvent{40});
    }
    broker.Publish(Events::Economics::AddCurrencyEvent{50}); // the cues are gone
    EXPECT_EQ(heard.played, (std::vector<SoundEffect>{
                                SoundEffect::Payment, SoundEffect::Purchase, SoundEffect::RightSelection,
                                SoundEffect::WrongSelection, SoundEffect::CustomerGaveUp,
                                SoundEffect::ToiletInUse, SoundEffect::BoosterCaught}));
}

TEST(SoundCues, EveryEffectHasAShortMonoWaveFileInTheContent) {
    for (SoundEffect effect : {SoundEffect::Payment, SoundEffect::Purchase, SoundEffect::RightSelection,
                               SoundEffect::WrongSelection, SoundEffect::CustomerGaveUp,
                               SoundEffect::ToiletInUse, SoundEffect::BoosterCaught}) {
        const auto file =
            std::filesystem::path(CS_CONTENT_DIR) / "sounds" / (std::string(App::FileStem(effect)) + ".wav");
        std::ifstream in(file, std::ios::binary);
        ASSERT_TRUE(in) << file;
        char header[44] = {};
        in.read(header, sizeof header);
        EXPECT_EQ(std::string(header, 4), "RIFF") << file;
        EXPECT_EQ(std::string(header + 8, 4), "WAVE") << file;
        EXPECT_EQ(header[22], 1) << file << ": mono";
        const auto size = std::filesystem::file_size(file);
        EXPECT_GT(size, 1000u) << file;
        EXPECT_LT(size, 100000u) << file << ": about half a second at most";
    }
}

} // namespace
