// The spawner on a small level: when customers come, which type, sex, need and template they get,
// and what a bad template list does.
#include "Fixtures/SmallLevel.h"

#include "CompositionRoot/Settings/ActorsSettings.h"
#include "CompositionRoot/Settings/LevelSettings.h"
#include "Events/CustomerCycle.h"

#include <engine/content/Json.h>
#include <engine/core/Log.h>

#include <algorithm>
#include <set>

namespace SmallLevelTest {
namespace {

// Builds the name the test templates carry, such as "Female Common", so that a customer's object
// name tells which template it was made from.
std::string TemplateName(ECustomerSex sex, ECustomerType type) {
    return std::string(ToString(sex)) + " " + ToString(type);
}

// A spawned customer is named after its template, then numbered: "Female Common 3".
std::string TemplateOf(const Customer* c) {
    // Cuts at the last space, since the template name has a space of its own: "Female Common 3"
    // becomes "Female Common". A name without a space comes back whole.
    const std::string& name = c->gameObject().Name();
    return name.substr(0, name.rfind(' '));
}

class Spawning : public SmallLevel {
protected:
    // Writes the saved flag as level content. Call it before Load or Reload, which read it; a
    // level that is already loaded is changed through levelSave instead.
    void LevelSave(bool handicappedUnlocked) {
        WriteContent("settings/LevelSave.json",
                     Engine::Json{{"handicappedUnlocked", handicappedUnlocked}}.dump());
    }

    // One spawn as a test sees it. Frames count from 1, the first frame after RunNotingSpawns is
    // called, not from the loading of the level.
    struct Spawn {
        int frame;
        ECustomerType type;
    };
    // Runs `frames` frames and notes each customer in the frame it was built.
    std::vector<Spawn> RunNotingSpawns(int frames) {
        std::vector<Spawn> spawns;
        // Customers are told apart by address, so one that stays for many frames is noted once, in
        // the frame it first appears.
        std::set<const Customer*> known;
        for (int frame = 1; frame <= frames; ++frame) {
            Tick(1);
            for (Customer* c : Customers())
                if (known.insert(c).second) spawns.push_back({frame, c->CustomerType()});
        }
        return spawns;
    }

    // Regular spawns, then Vip ones, made at once (the queue is asked only whether a place is
    // usable, and customers take places in their own first frame).
    void SpawnNow(int regular, int vip) {
        for (int i = 0; i < regular; ++i)
            spawner->SpawnRandomCustomer();
        for (int i = 0; i < vip; ++i)
            spawner->SpawnVIPCustomer();
    }
};

TEST_F(Spawning, NoCustomerComesUntilAQueuePlaceIsBoughtAndTheDelayHasPassed) {
    struct Case {
        const char* name;
        int boughtAfterFrames;
        int firstCustomerFrame;
        int tolerance; // frames of float rounding in the 5-second count
    };
    // The delay of 5 seconds is 300 frames, so a place bought at frame 120 gets its customer
    // around frame 301. At frame 420 the delay is long over and the next frame brings the
    // customer: buying a place does not start the delay again.
    const std::vector<Case> cases = {
        {"bought during the first delay", 120, 301, 1},
        {"bought after the first delay", 420, 421, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ASSERT_TRUE(Reload(/*spawnerOn=*/true));
        Tick(k.boughtAfterFrames);
        EXPECT_TRUE(Customers().empty());

        // The third place is bought and the first two are not, so the spawner must accept any
        // usable place and the customer must find this one.
        auto* place = queue->QueueSlots()[2];
        place->Purchase();
        ASSERT_TRUE(place->IsUsable());
        int frame = k.boughtAfterFrames;
        // The bound of 1000 frames ends the loop when no customer comes; the comparison of the
        // frame then fails instead of the test hanging.
        while (Customers().empty() && frame < 1000) {
            Tick(1);
            ++frame;
        }
        EXPECT_NEAR(frame, k.firstCustomerFrame, k.tolerance);

        ASSERT_EQ(Customers().size(), 1u);
        Customer* c = Customers().front();
        EXPECT_EQ(c->CustomerType(), ECustomerType::Common);
        EXPECT_EQ(c->gameObject().Name(), TemplateName(c->CustomerSex(), ECustomerType::Common) + " 1")
            << "the first of the level";
        EXPECT_EQ(c->transform().Position(), spawnPoint->Position());
        ASSERT_NE(c->Need(), nullptr); // initialised by the spawner
        EXPECT_EQ(c->Need()->Value(), c->NeedType());
        // The spawner prepares the customer but does not send it off; until its own first frame it
        // stays in the initial state.
        EXPECT_EQ(c->CurrentState(), Customer::State::Initial);
        Tick(1); // the customer takes its place itself, in its own first frame
        EXPECT_EQ(place->Customer(), c);
        EXPECT_EQ(c->CurrentState(), Customer::State::WalkingToQueue);
    }
}

TEST_F(Spawning, ARegularCustomerIsHandicappedOnlyWhenTheLevelSaveAllowsIt) {
    struct Case {
        const char* name;
        bool handicappedUnlocked;
        float chance;
        ECustomerType expected;
    };
    // Chances of 1 and 0 leave nothing to luck, so each of the twelve customers must have the
    // expected type. The locked case shows that the saved flag outweighs even a chance of 1.
    const std::vector<Case> cases = {
        {"unlocked, chance 1", true, 1.f, ECustomerType::Handicapped},
        {"locked, chance 1", false, 1.f, ECustomerType::Common},
        {"unlocked, chance 0", true, 0.f, ECustomerType::Common},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Both files are written before the reload, so that the level is built from this case's
        // values.
        LevelSave(k.handicappedUnlocked);
        Patch("settings/Level.json", {{"HandicappedSpawnChance", k.chance}});
        ASSERT_TRUE(Reload(/*spawnerOn=*/false));
        ASSERT_NE(levelSave, nullptr);
        Buy(1);
        SpawnNow(12, 0);
        ASSERT_EQ(Customers().size(), 12u);
        for (Customer* c : Customers()) {
            EXPECT_EQ(c->CustomerType(), k.expected);
            // The type must also choose the template list: a handicapped customer made from a
            // common template would pass the check above and fail here.
            EXPECT_EQ(TemplateOf(c), TemplateName(c->CustomerSex(), k.expected));
        }
    }
}

// The level save is a required part of the level. Without it loading fails with an error that
// names the type, and no default is put in its place.
TEST_F(Spawning, ALevelWithoutALevelSaveIsNotBuilt) {
    RemoveContent("settings/LevelSave.json");
    EXPECT_FALSE(Load(/*spawnerOn=*/false));
    EXPECT_TRUE(Logged(Engine::LogLevel::Error, "Unable to resolve type 'Model.Data.LevelSaveData'"));
}

// With a chance of 1 the flag alone decides the type. Changing it on the loaded level save must
// affect the very next spawn, so the spawner may not keep a copy from an earlier time.
TEST_F(Spawning, TheHandicappedFlagIsReadAtEachSpawn) {
    Patch("settings/Level.json", {{"HandicappedSpawnChance", 1}});
    ASSERT_TRUE(Load(/*spawnerOn=*/false));
    ASSERT_NE(levelSave, nullptr);
    Buy(1);
    SpawnNow(3, 0);
    levelSave->handicappedUnlocked = true;
    SpawnNow(3, 0);
    std::vector<ECustomerType> types;
    for (Customer* c : Customers())
        types.push_back(c->CustomerType());
    // The comparison relies on Customers() listing them in the order they were made: three from
    // before the change, then three from after it.
    EXPECT_EQ(types, (std::vector<ECustomerType>{ECustomerType::Common, ECustomerType::Common,
                                                 ECustomerType::Common, ECustomerType::Handicapped,
                                                 ECustomerType::Handicapped, ECustomerType::Handicapped}));
}

TEST_F(Spawning, OnlyTheListedSexesAreDrawnWithTheirOwnTemplates) {
    LevelSave(true); // with HandicappedSpawnChance 0.5, both regular types come
    for (ECustomerSex sex : {ECustomerSex::Male, ECustomerSex::Female}) {
        SCOPED_TRACE(ToString(sex));
        Patch("settings/Actors.json", {{"PossibleSexes", {static_cast<int>(sex)}}});
        ASSERT_TRUE(Reload(/*spawnerOn=*/false));
        Buy(1);
        // Sixteen regular spawns make it very unlikely that one regular type is missing: at a
        // chance of 0.5 all sixteen are alike once in 32768 draws. The four Vip spawns add the
        // third type.
        SpawnNow(16, 4);
        ASSERT_EQ(Customers().size(), 20u);
        std::set<ECustomerType> types;
        for (Customer* c : Customers()) {
            EXPECT_EQ(c->CustomerSex(), sex);
            // The template name holds the sex as well, so this catches a customer that has the
            // right sex but was made from the other sex's list.
            EXPECT_EQ(TemplateOf(c), TemplateName(sex, c->CustomerType()));
            types.insert(c->CustomerType());
        }
        EXPECT_EQ(types.size(), 3u);
    }
}

TEST_F(Spawning, TheSpawnMultiplierShortensOnlyTheRegularInterval) {
    for (float factor : {1.f, 2.f}) {
        SCOPED_TRACE("spawn multiplier " + std::to_string(factor));
        ASSERT_TRUE(Reload(/*spawnerOn=*/true));
        Buy(6);
        // Set before the first frame, so that the intervals of the whole run are scaled by it.
        multiplier->customerSpawnTimeMultiplier(factor);
        const auto& settings = container->Resolve<const CompositionRoot::Settings::LevelSettings>();
        const int frames = 570; // 9.5 s, past the first Vip
        // Guards the choice of 570 frames: the Vip is due after 8 seconds, 480 frames, and has to
        // fall inside the run.
        ASSERT_LT(settings.VipCustomerSpawnDelay() * 60.f, frames);
        std::vector<Spawn> spawns = RunNotingSpawns(frames);

        std::vector<int> regular, vip;
        for (const Spawn& s : spawns)
            (s.type == ECustomerType::Vip ? vip : regular).push_back(s.frame);
        // Dividing makes a larger multiplier mean more customers: 5 seconds are 300 frames at
        // factor 1 and 150 at factor 2.
        const float interval = settings.CustomerSpawnDelay() / factor * 60.f; // in frames
        // Counts the spawns at frame 1 and after each full interval. For factor 1, 569 / 300 gives
        // 1, plus 1 is 2 customers, at frames 1 and 301. For factor 2, 569 / 150 gives 3, plus 1
        // is 4, the last at 451. The next would come at 601 in both cases, so a frame of rounding
        // cannot change the count.
        ASSERT_EQ(regular.size(), static_cast<size_t>((frames - 1) / interval) + 1);
        // The places were bought before the first frame, so here there is no delay ahead of the
        // first customer.
        EXPECT_EQ(regular.front(), 1); // the first one comes at once
        for (size_t i = 1; i < regular.size(); ++i)
            EXPECT_NEAR(regular[i] - regular[i - 1], interval, 1.0);
        ASSERT_EQ(vip.size(), 1u);
        // The factor is left out on purpose: the Vip is expected around frame 481 with either
        // multiplier.
        EXPECT_NEAR(vip.front(), settings.VipCustomerSpawnDelay() * 60.f + 1.f, 1.0);
    }
}

TEST_F(Spawning, ADelayOfZeroSpawnsAtMostOneOfEachKindAFrame) {
    // With both delays at zero each timer is due again as soon as it has fired, so the spawner
    // must stop after one customer of a kind and go on in the next frame.
    Patch("settings/Level.json", {{"CustomerSpawnDelay", 0}, {"VipCustomerSpawnDelay", 0}});
    ASSERT_TRUE(Reload(/*spawnerOn=*/true));
    Buy(6);
    std::vector<Spawn> spawns = RunNotingSpawns(3);
    ASSERT_FALSE(spawns.empty());
    for (int frame = 1; frame <= 3; ++frame) {
        size_t regular = 0, vip = 0;
        for (const Spawn& s : spawns)
            if (s.frame == frame) ++(s.type == ECustomerType::Vip ? vip : regular);
        EXPECT_LE(regular, 1u) << "frame " << frame;
        EXPECT_LE(vip, 1u) << "frame " << frame;
    }
}

TEST_F(Spawning, TheSameSeedGivesTheSameCustomers) {
    LevelSave(true);
    // Loads the level with the seed and describes its sixteen customers as text, in the order
    // made. Text can be compared across reloads, where the customer objects themselves are new
    // ones.
    auto draw = [&](uint64_t seed) {
        std::vector<std::string> customers;
        // An ASSERT macro returns without a value and cannot be used in a lambda that returns a
        // list. The failure is added by hand, and the empty list then stops the test at the size
        // check.
        if (!Reload(/*spawnerOn=*/false, seed)) {
            ADD_FAILURE() << "the level did not load";
            return customers;
        }
        Buy(1);
        SpawnNow(12, 4);
        for (Customer* c : Customers())
            customers.push_back(c->gameObject().Name() + " " + ToString(c->CustomerSex()) + " " +
                                ToString(c->NeedType()) + " " + ToString(c->CustomerType()));
        return customers;
    };
    const auto first = draw(5);
    ASSERT_EQ(first.size(), 16u);
    EXPECT_EQ(draw(5), first);
    EXPECT_NE(draw(6), first);

    // The draw really varies: both sexes and all three needs appear.
    ASSERT_TRUE(Reload(false, 5));
    Buy(1);
    SpawnNow(12, 4);
    std::set<ECustomerSex> sexes;
    std::set<ENeedType> needs;
    for (Customer* c : Customers()) {
        sexes.insert(c->CustomerSex());
        needs.insert(c->NeedType());
    }
    EXPECT_EQ(sexes.size(), 2u);
    EXPECT_EQ(needs.size(), 3u);
}

// Each built customer is announced once, initialised and at the spawn point: the run's summary
// counts spawns from this alone.
TEST_F(Spawning, EveryBuiltCustomerIsAnnouncedOnceReadyToGo) {
    ASSERT_TRUE(Reload(/*spawnerOn=*/false));
    Buy(1);
    std::vector<Customer*> announced;
    auto heard = broker->Receive<Events::CustomerCycle::CustomerSpawnedEvent>().Subscribe(
        [&](const Events::CustomerCycle::CustomerSpawnedEvent& e) {
            // Checked inside the handler, as this is the moment a listener gets the customer; a
            // later check would miss an announcement made too early.
            EXPECT_NE(e.Customer->Need(), nullptr);
            EXPECT_EQ(e.Customer->transform().Position(), spawnPoint->Position());
            announced.push_back(e.Customer);
        });
    SpawnNow(2, 1);
    // Compares the same objects in the same order, before any frame has run, so the announcement
    // belongs to the spawn call itself.
    EXPECT_EQ(announced, Customers());
    EXPECT_EQ(announced.size(), 3u);
    Tick(1);
    EXPECT_EQ(announced.size(), 3u);
}

TEST_F(Spawning, ABadListMakesNoCustomerAndIsLogged) {
    // Keeps the unpatched text. Each case writes it back first, since the patches would otherwise
    // add up from case to case.
    const std::string actors = ReadContent("settings/Actors.json");
    // A list with a single bad template. The cases put it in for both sexes, so whichever sex is
    // drawn, the bad template is the one used.
    const Engine::Json noCustomer = {{{"prefab", "prefabs/Customers/NoCustomer.json"}}};
    const Engine::Json broken = {{{"prefab", "prefabs/Customers/Broken.json"}}};
    struct Case {
        const char* name;
        Engine::Json patch;
        bool vip;
        const char* reason; // what the error names, where it is ours to word
    };
    const std::vector<Case> cases = {
        {"no Vip templates",
         {{"MaleVipTemplates", Engine::Json::array()}, {"FemaleVipTemplates", Engine::Json::array()}},
         true,
         nullptr},
        {"no needs", {{"PossibleNeeds", Engine::Json::array()}}, false, nullptr},
        {"a template without a customer",
         {{"MaleCommonTemplates", noCustomer}, {"FemaleCommonTemplates", noCustomer}},
         false,
         "no Customer component"},
        // One failure, one line: the template's own error reaches the spawner's line, once.
        {"a template that cannot be built",
         {{"MaleCommonTemplates", broken}, {"FemaleCommonTemplates", broken}},
         false,
         "prefabs/Customers/Broken.json: 'components[0].type': unknown component type 'NoSuchType'"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        WriteContent("settings/Actors.json", actors);
        Patch("settings/Actors.json", k.patch);
        ASSERT_TRUE(Reload(/*spawnerOn=*/false));
        Buy(1);
        // Capturing starts after the level is loaded and the place bought, so the single error
        // counted below comes from the spawn.
        Engine::ScopedLogCapture log;
        int announced = 0;
        auto heard = broker->Receive<Events::CustomerCycle::CustomerSpawnedEvent>().Subscribe(
            [&](const Events::CustomerCycle::CustomerSpawnedEvent&) { ++announced; });
        // Makes one attempt of the kind whose list is bad, which is why exactly one error is
        // expected.
        SpawnNow(k.vip ? 0 : 1, k.vip ? 1 : 0);
        EXPECT_TRUE(Customers().empty());
        EXPECT_EQ(announced, 0);
        ASSERT_EQ(log->Count(Engine::LogLevel::Error), 1u);
        EXPECT_TRUE(log->Contains(Engine::LogLevel::Error, "[CustomerSpawner] Cannot build a customer"));
        if (k.reason) {
            EXPECT_TRUE(log->Contains(Engine::LogLevel::Error, k.reason));
        }
        Tick(1);
        EXPECT_EQ(Find("No Customer"), nullptr); // a half-built customer does not stay behind
    }
}

TEST_F(Spawning, AFailedVipSpawnLeavesTheRegularCustomersComing) {
    Patch("settings/Actors.json",
          {{"MaleVipTemplates", Engine::Json::array()}, {"FemaleVipTemplates", Engine::Json::array()}});
    ASSERT_TRUE(Load(/*spawnerOn=*/true));
    Buy(3);
    Engine::ScopedLogCapture log;
    // 620 frames are a little over 10 seconds, so the regular customers are due around frames 1,
    // 301 and 601 and the Vip attempt around 481.
    std::vector<Spawn> spawns = RunNotingSpawns(620); // regular ones at 0, 5 and 10 s, the Vip due at 8 s
    EXPECT_EQ(log->Count(Engine::LogLevel::Error), 1u);
    ASSERT_EQ(spawns.size(), 3u);
    // The last customer came after the eighth second, so the failed Vip attempt did not stop the
    // regular timer.
    EXPECT_GT(spawns.back().frame, 8 * 60);
    for (const Spawn& s : spawns)
        EXPECT_NE(s.type, ECustomerType::Vip);
}

} // namespace
} // namespace SmallLevelTest
