// Each sound effect follows its event.
#include "SoundCues.h"

#include "Events/Boosters.h"
#include "Events/CustomerCycle.h"
#include "Events/Economics.h"
#include "Events/Interactions.h"
#include "Events/Selection.h"

#include <engine/flow/MessageBroker.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

using App::SoundEffect;

// Keeps the effects in the order they were played, so one comparison checks the kind, the order
// and the number of sounds.
struct Heard : App::ISoundOutput {
    std::vector<SoundEffect> played;
    void Play(SoundEffect effect) override { played.push_back(effect); }
};

TEST(SoundCues, EachEffectFollowsItsEventAndOtherEventsAreSilent) {
    Engine::MessageBroker broker;
    Heard heard;
    {
        // The inner block ends the life of the cues before the last event is published, while the
        // broker and the output live on.
        App::SoundCues cues(heard);
        cues.Subscribe(broker);
        broker.Publish(Events::Economics::AddCurrencyEvent{50});
        broker.Publish(Events::Economics::SpendCurrencyEvent{10});
        // One event type has two sounds: its flag picks RightSelection for true and WrongSelection
        // for false.
        broker.Publish(Events::Interactions::AppointmentJudgedEvent{true});
        broker.Publish(Events::Interactions::AppointmentJudgedEvent{false});
        broker.Publish(Events::CustomerCycle::CustomerMissedEvent{});
        broker.Publish(Events::CustomerCycle::ToiletUseStartedEvent{});
        broker.Publish(Events::Boosters::BoosterActivatedEvent{});
        // This event and the next have no sound: nine events are published in the block and seven
        // effects are expected.
        broker.Publish(Events::Selection::ActorUnSelectedEvent{});
        broker.Publish(Events::Economics::CurrencyAmountChangedEvent{40});
    }
    broker.Publish(Events::Economics::AddCurrencyEvent{50}); // the cues are gone
    // A subscription that outlived the cues would show here as an eighth effect, a second Payment
    // at the end.
    EXPECT_EQ(heard.played, (std::vector<SoundEffect>{
                                SoundEffect::Payment, SoundEffect::Purchase, SoundEffect::RightSelection,
                                SoundEffect::WrongSelection, SoundEffect::CustomerGaveUp,
                                SoundEffect::ToiletInUse, SoundEffect::BoosterCaught}));
}

} // namespace
