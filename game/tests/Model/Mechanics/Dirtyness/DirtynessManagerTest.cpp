// The dirt manager's rules: which requests make dirt by the kind of place, the level's cleaner
// record and boosts; the toilets' chance drawn from the seeded generator; the single dirt allowed
// before the cleaner is bought.
#include "Fixtures/QueueFixture.h"

#include "Events/Boosters.h"
#include "Events/Dirtyness.h"
#include "Model/Abstract/IDirty.h"
#include "Model/Data/LevelSaveData.h"
#include "Model/Mechanics/Dirtyness/DirtynessManager.h"
#include "Model/Toilets/Toilet.h"

#include <engine/core/Random.h>

#include <string>
#include <vector>

namespace {

using Model::Mechanics::Dirtyness::DirtynessManager;
using Model::Slots::QueueSlot;
using Model::Toilets::Toilet;
using SlotsTest::Customer;
using SlotsTest::ENeedType;

// Stands for the two flags in the save record, which SetCleaner writes: locked is neither,
// unlocked is the first flag alone, purchased is both.
enum class Cleaner { Locked, Unlocked, Purchased };
enum class Place { Queue, Toilet };

const char* Name(Cleaner c) {
    switch (c) {
    case Cleaner::Locked:
        return "cleaner locked";
    case Cleaner::Unlocked:
        return "cleaner unlocked";
    case Cleaner::Purchased:
        return "cleaner bought";
    }
    // Needed for a value outside the enumerators, as the switch has no default and running off the
    // end would be undefined behaviour.
    return "?";
}

// A place of neither kind that can get dirty.
class Puddle : public Model::Abstract::IDirty {
public:
    glm::vec3 Position() const override { return {}; }
    Model::Observable::Abstract::IObservableProperty<bool>& IsDirty() override { return _dirty; }
    void MakeClean() override { _dirty.Value(false); }
    void MakeDirty() override { _dirty.Value(true); }

private:
    // Starts clean, so a dirty puddle at the end of a test could come from nothing but the
    // request.
    Model::Observable::ObservableProperty<bool> _dirty{false};
};

class Dirt : public SlotsTest::Queue {
protected:
    void SetUp() override {
        Queue::SetUp();
        // Bound before the manager is made, because injection needs it. The manager works on this
        // very record, so SetCleaner also takes effect on a manager that is already running.
        container.Bind<Model::Data::LevelSaveData>().FromInstance(&save);
        toilet = MakeSlot<Toilet>("Toilet", {3, true, true});
        manager = MakeManager();
    }

    // A manager as a freshly loaded level has it.
    DirtynessManager* MakeManager() {
        Engine::GameObject* go = Engine::GameObject::Create("Dirt Manager");
        // The object stays inactive while the component is added and injected, so the manager has
        // its dependencies before it is switched on and starts to hear events.
        go->SetActive(false);
        auto* m = go->AddComponent<DirtynessManager>();
        container.Inject(*go);
        go->SetActive(true);
        return m;
    }

    void SetCleaner(Cleaner c) {
        save.cleanerData->isUnlocked = c != Cleaner::Locked;
        save.cleanerData->isPurchased = c == Cleaner::Purchased;
    }

    // One request as a customer makes it; true when it made dirt. The place is cleaned afterwards.
    bool Request(Place kind) {
        // A toilet request needs no customer. The result is read before cleaning, and the cleaning
        // lets the next request start from a clean place.
        if (kind == Place::Toilet) {
            broker.Publish(Events::Dirtyness::DirtRequestEvent{toilet});
            const bool dirty = toilet->IsDirty().Value();
            toilet->MakeClean();
            return dirty;
        }
        // Who gave up waiting still stands on the place while asking.
        QueueSlot* place = places[next++ % places.size()];
        // A new customer per request, freed again below, so the place is empty when its turn comes
        // round once more.
        Customer* leaving = MakeCustomer(ENeedType::Vomit);
        place->AcceptCustomer(leaving);
        broker.Publish(Events::Dirtyness::DirtRequestEvent{place});
        const bool dirty = place->IsDirty().Value();
        place->FreeCustomer(leaving);
        place->MakeClean();
        return dirty;
    }

    std::vector<bool> Requests(Place kind, size_t count) {
        std::vector<bool> made;
        for (size_t i = 0; i < count; ++i)
            made.push_back(Request(kind));
        return made;
    }

    // The first `count` numbers the seeded generator gives, which leaves it seeded afresh.
    static std::vector<float> Draws(uint64_t seed, size_t count) {
        Engine::Random::Seed(seed);
        std::vector<float> draws;
        for (size_t i = 0; i < count; ++i)
            draws.push_back(Engine::Random::Value());
        Engine::Random::Seed(seed);
        return draws;
    }

    Model::Data::LevelSaveData save;
    Toilet* toilet = nullptr;
    DirtynessManager* manager = nullptr;
    // Carries on between calls, so queue requests go round the places in turn and wrap after the
    // last.
    size_t next = 0;
};

// Runs all twelve combinations of place, cleaner and boost against a small model of the rules,
// comparing the result of each single request.
TEST_F(Dirt, RequestsMakeDirtByThePlaceTheCleanerRecordAndTheBoost) {
    constexpr size_t kRequests = 120;
    constexpr uint64_t kDrawSeed = 7;
    // One number more than there are requests: after 120 draws the check at the end of the loop
    // reads draws[120].
    const std::vector<float> draws = Draws(kDrawSeed, kRequests + 1);
    size_t wins = 0;
    for (float r : draws)
        wins += r < DirtynessManager::kToiletDirtChance;
    // With fewer wins the unlocked and purchased cleaners could give the same toilet results, and
    // the limit of one would go untested.
    ASSERT_GE(wins, 3u) << "the seed should let a few toilet requests win";

    for (Place kind : {Place::Queue, Place::Toilet}) {
        for (Cleaner cleaner : {Cleaner::Locked, Cleaner::Unlocked, Cleaner::Purchased}) {
            for (bool boost : {false, true}) {
                SCOPED_TRACE(std::string(kind == Place::Queue ? "queue place, " : "toilet, ") +
                             Name(cleaner) + (boost ? ", during a boost" : ""));
                // The old manager must be off, or two would answer the same request. A new one is
                // needed because the single allowed dirt is remembered per manager.
                manager->gameObject().SetActive(false);
                manager = MakeManager();
                SetCleaner(cleaner);
                if (boost) broker.Publish(Events::Boosters::BoosterActivatedEvent{});
                // Seeded last, after the set-up, so that request i of a toilet is decided by
                // draws[i].
                Engine::Random::Seed(kDrawSeed);

                std::vector<bool> expected(kRequests, false);
                bool used = false;
                // During a boost or with a locked cleaner the loop does not run and all 120
                // results stay false.
                for (size_t i = 0; i < kRequests && !boost && cleaner != Cleaner::Locked; ++i) {
                    const bool chance =
                        kind == Place::Queue || draws[i] < DirtynessManager::kToiletDirtChance;
                    // For queue places an unlocked cleaner gives true at index 0 alone and a
                    // purchased one gives true throughout. For toilets the same rule applies to
                    // the winning draws.
                    expected[i] = chance && (cleaner == Cleaner::Purchased || !used);
                    used = used || expected[i];
                }
                EXPECT_EQ(Requests(kind, kRequests), expected);
                // A number is drawn for each toilet request that is not dropped, whoever cleans.
                const size_t drawn = kind == Place::Toilet && !boost ? kRequests : 0;
                // Checks how many numbers were consumed: the next one is draws[120] after toilet
                // requests without a boost and draws[0] otherwise. A locked cleaner still costs a
                // draw per toilet request.
                EXPECT_EQ(Engine::Random::Value(), draws[drawn]);
            }
        }
    }
}

TEST_F(Dirt, TheOneDirtBeforeTheCleanerIsBoughtIsSharedByAllPlacesUntilTheLevelIsLoadedAgain) {
    SetCleaner(Cleaner::Unlocked);
    const std::vector<float> draws = Draws(kSeed, 400);
    size_t firstWin = 0;
    // Finds the index of the first number below the chance, which is also the index of the first
    // toilet request that should make dirt.
    while (draws[firstWin] >= DirtynessManager::kToiletDirtChance)
        ++firstWin;
    ASSERT_GT(firstWin, 0u) << "a lost draw should come first";
    // Lost draws do not use it up; the first won one does.
    std::vector<bool> expected(firstWin + 1, false);
    // If the first win were at index 4, this would be four times false and then true.
    expected.back() = true;
    EXPECT_EQ(Requests(Place::Toilet, firstWin + 1), expected);
    EXPECT_EQ(Requests(Place::Queue, 3), std::vector<bool>(3, false));
    EXPECT_EQ(Requests(Place::Toilet, 100), std::vector<bool>(100, false));
    // Switched off and on again it is the same level.
    manager->Enabled(false);
    manager->Enabled(true);
    EXPECT_FALSE(Request(Place::Queue));

    // Loaded again: one more; bought: every one.
    manager->gameObject().SetActive(false);
    manager = MakeManager();
    EXPECT_EQ(Requests(Place::Queue, 2), (std::vector<bool>{true, false}));
    // The same manager has already used up its one dirt; the purchase lifts that limit without a
    // reload.
    SetCleaner(Cleaner::Purchased);
    EXPECT_EQ(Requests(Place::Queue, 3), std::vector<bool>(3, true));
}

TEST_F(Dirt, TheFirstEndOfABoostSwitchesDirtBackOnAndAManagerSwitchedOffHearsNothing) {
    SetCleaner(Cleaner::Purchased);
    broker.Publish(Events::Boosters::BoosterActivatedEvent{});
    broker.Publish(Events::Boosters::BoosterActivatedEvent{});
    EXPECT_FALSE(Request(Place::Queue));
    // One end answers two starts, so the boost is a state that is on or off and not a count.
    broker.Publish(Events::Boosters::BoosterDeactivatedEvent{});
    EXPECT_TRUE(manager->DirtEnabled());
    EXPECT_TRUE(Request(Place::Queue));

    manager->Enabled(false);
    broker.Publish(Events::Boosters::BoosterActivatedEvent{});
    // The missed start leaves DirtEnabled true. The request below fails for another reason: a
    // disabled manager does not hear it either.
    EXPECT_TRUE(manager->DirtEnabled());
    EXPECT_FALSE(Request(Place::Queue));
    manager->Enabled(true);
    EXPECT_TRUE(Request(Place::Queue));
}

TEST_F(Dirt, ARequestForNoPlaceOrAPlaceOfAnotherKindChangesNothingAndDrawsNothing) {
    SetCleaner(Cleaner::Purchased);
    // Called for its rewind as much as for the number: if draws[0] is still the next value at the
    // end, neither request drew one.
    const std::vector<float> draws = Draws(kSeed, 1);
    Puddle puddle;
    broker.Publish(Events::Dirtyness::DirtRequestEvent{nullptr});
    broker.Publish(Events::Dirtyness::DirtRequestEvent{&puddle});
    EXPECT_FALSE(puddle.IsDirty().Value());
    EXPECT_EQ(Engine::Random::Value(), draws[0]);
}

} // namespace
