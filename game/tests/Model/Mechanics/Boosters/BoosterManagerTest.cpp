// The booster manager on a small level: a boost sets the five factors for its time and puts them
// back, switches dirt off meanwhile and leaves walking customers at their own speed; one boost runs
// at a time; boosters are spawned in the area on the delay, also when the delay is zero or less.
#include "Fixtures/BoosterLevel.h"

#include "Events/Boosters.h"
#include "Events/Dirtyness.h"
#include "Model/Abstract/IDirty.h"
#include "Model/Slots/QueueSlot.h"

#include <engine/core/Ref.h>
#include <engine/flow/Disposable.h>
#include <engine/flow/Time.h>
#include <engine/navigation/NavMesh.h>
#include <engine/space/Physics.h>

#include <algorithm>
#include <array>
#include <map>

namespace SmallLevelTest {
namespace {

using Model::Mechanics::Boosters::Booster;

class Boosts : public BoosterLevel {
protected:
    void SetUp() override {
        BoosterLevel::SetUp();
        ASSERT_TRUE(LoadLevel());
        // Booster starts and ends, each with the five factors as they were during its delivery.
        events.Add(broker->Receive<Events::Boosters::BoosterActivatedEvent>().Subscribe([this](const auto&) {
            notices.push_back({"activated", Factors()});
        }));
        events.Add(
            broker->Receive<Events::Boosters::BoosterDeactivatedEvent>().Subscribe([this](const auto&) {
                notices.push_back({"deactivated", Factors()});
            }));
    }
    void TearDown() override {
        events.Dispose();
        BoosterLevel::TearDown();
    }

    using Five = std::array<float, 5>;
    Five Factors() const {
        return {multiplier->customerWaitingTimeMultiplier(), multiplier->customerMovementSpeedMultiplier(),
                multiplier->customerInteractionSpeedMultiplier(), multiplier->customerSpawnTimeMultiplier(),
                multiplier->currencyIncomeMultiplier()};
    }
    static constexpr Five kBoosted{kWaiting, kMovement, kInteraction, kSpawn, kIncome};
    static constexpr Five kPlain{1.f, 1.f, 1.f, 1.f, 1.f};

    // A tap as the press handler makes it.
    void Tap() { broker->Publish(Events::Boosters::BoosterRequestEvent{}); }

    // Asks for dirt on the waiting customer's place; true when the place got dirty.
    bool DirtOn(Customer* waiting) {
        auto* place = dynamic_cast<Model::Slots::QueueSlot*>(waiting->CurrentSlot());
        broker->Publish(Events::Dirtyness::DirtRequestEvent{place});
        const bool dirty = place->IsDirty().Value();
        place->MakeClean();
        return dirty;
    }

    struct Notice {
        std::string what;
        Five factors;
        bool operator==(const Notice&) const = default;
    };
    std::vector<Notice> notices;
    Engine::CompositeDisposable events;
};

TEST_F(Boosts, ABoostSetsTheFiveFactorsAndSwitchesDirtOffForItsTimeAndThenPutsBothBack) {
    Customer* waiting = WaitingCustomer();
    ASSERT_TRUE(DirtOn(waiting));
    EXPECT_EQ(Factors(), kPlain);

    const double began = Engine::Time::TotalTime();
    Tap();
    EXPECT_TRUE(boosters->IsBoostActive());
    EXPECT_EQ(Factors(), kBoosted);
    EXPECT_EQ(notices, (std::vector<Notice>{{"activated", kBoosted}}));
    EXPECT_FALSE(dirt->DirtEnabled());
    // Dropped, not kept for later.
    EXPECT_FALSE(DirtOn(waiting));

    ASSERT_TRUE(UpdateUntil([&] { return !boosters->IsBoostActive(); }, 10 * kFramesPerSecond));
    EXPECT_NEAR(Engine::Time::TotalTime() - began, kActionTime, 2 * kFrameSeconds);
    // The end is told while the factors still hold the boost's values, so that it can be undone.
    EXPECT_EQ(notices, (std::vector<Notice>{{"activated", kBoosted}, {"deactivated", kBoosted}}));
    EXPECT_EQ(Factors(), kPlain);
    EXPECT_TRUE(dirt->DirtEnabled());
    EXPECT_TRUE(DirtOn(waiting));
    Tick(kFramesPerSecond * 5);
    EXPECT_EQ(notices.size(), 2u);
}

TEST_F(Boosts, ATapDuringABoostStartsItsTimeOverWithoutASecondStartAndWalkersEndAtTheirOwnSpeed) {
    Customer* walker = WaitingCustomer();
    // A walk of some 22 units, longer than the whole boost.
    Mover(walker).WalkTo({9.f, 0.f, 9.f});
    const float walk = Mover(walker).WalkSpeed();
    ASSERT_FLOAT_EQ(Agent(walker).Speed(), walk);

    Tap();
    EXPECT_FLOAT_EQ(Agent(walker).Speed(), walk * kMovement);
    Tick(2 * kFramesPerSecond);
    const double second = Engine::Time::TotalTime();
    Tap();
    // Neither announced nor applied twice.
    EXPECT_EQ(notices.size(), 1u);
    EXPECT_FLOAT_EQ(Agent(walker).Speed(), walk * kMovement);
    EXPECT_EQ(Factors(), kBoosted);

    // The first tap's time is over, the boost goes on for the second one.
    Tick(static_cast<int>((kActionTime - 2.f) * kFramesPerSecond) + 3);
    EXPECT_TRUE(boosters->IsBoostActive());
    EXPECT_EQ(Factors(), kBoosted);
    ASSERT_TRUE(UpdateUntil([&] { return !boosters->IsBoostActive(); }, 10 * kFramesPerSecond));
    EXPECT_NEAR(Engine::Time::TotalTime() - second, kActionTime, 2 * kFrameSeconds);
    EXPECT_EQ(notices, (std::vector<Notice>{{"activated", kBoosted}, {"deactivated", kBoosted}}));
    ASSERT_EQ(Mover(walker).CurrentState(), CustomerMovement::State::Walking);
    EXPECT_FLOAT_EQ(Agent(walker).Speed(), walk);
    EXPECT_EQ(Factors(), kPlain);

    // A later boost is a boost of its own.
    Tap();
    EXPECT_EQ(notices.size(), 3u);
    EXPECT_FLOAT_EQ(Agent(walker).Speed(), walk * kMovement);
}

TEST_F(Boosts, AManagerSwitchedOffDuringABoostEndsIt) {
    Tap();
    boosters->gameObject().SetActive(false);
    EXPECT_FALSE(boosters->IsBoostActive());
    EXPECT_EQ(Factors(), kPlain);
    EXPECT_TRUE(dirt->DirtEnabled());
    EXPECT_EQ(notices, (std::vector<Notice>{{"activated", kBoosted}, {"deactivated", kBoosted}}));
    // Off, it hears no taps.
    Tap();
    EXPECT_EQ(Factors(), kPlain);
    EXPECT_EQ(notices.size(), 2u);
}

class BoosterSpawning : public BoosterLevel {};

// Every booster alive in each frame: when it first and last was seen, and each frame's position.
struct Sighting {
    double first = 0.0, last = 0.0;
    std::vector<glm::vec3> path;
};
// Keyed by creation index: a freed booster's address may be reused by the next one.
std::map<uint64_t, Sighting> Watch(int frames) {
    std::map<uint64_t, Sighting> seen;
    for (int i = 0; i < frames; ++i) {
        TestSupport::Tick(1);
        for (Booster* b : Engine::Runtime::FindObjectsOfType<Booster>()) {
            auto [it, isNew] = seen.try_emplace(b->gameObject().CreationIndex());
            if (isNew) it->second.first = Engine::Time::TotalTime();
            it->second.last = Engine::Time::TotalTime();
            it->second.path.push_back(b->transform().Position());
        }
    }
    return seen;
}

TEST_F(BoosterSpawning, BoostersComeOnTheDelayWanderInTheAreaOverTheFloorAndVanishAfterTheirLifetime) {
    ASSERT_TRUE(LoadLevel());
    // A boost half way through does not change the pace of spawning.
    auto seen = Watch(static_cast<int>(4 * kSpawnDelay * kFramesPerSecond));
    broker->Publish(Events::Boosters::BoosterRequestEvent{});
    auto more = Watch(static_cast<int>(3 * kSpawnDelay * kFramesPerSecond));
    seen.insert(more.begin(), more.end());
    ASSERT_GE(seen.size(), 6u);

    std::vector<double> births;
    for (const auto& [booster, s] : seen) {
        births.push_back(s.first);
        // Seen in its last frame; gone in the next.
        EXPECT_NEAR(s.last - s.first, kLifetime, 2 * kFrameSeconds);
        float travelled = 0.f;
        for (size_t i = 0; i < s.path.size(); ++i) {
            const glm::vec3& p = s.path[i];
            ASSERT_TRUE(InArea(p)) << p.x << ", " << p.y << ", " << p.z;
            ASSERT_TRUE(Engine::NavMesh::SamplePosition(p, 0.01f).hit);
            if (i == 0) continue;
            const float step = glm::distance(p, s.path[i - 1]);
            EXPECT_LE(step, Booster::kSpeed * kFrameSeconds + 1e-4f);
            travelled += step;
        }
        // It wanders most of the time, at its speed.
        EXPECT_GT(travelled, 0.75f * Booster::kSpeed * kLifetime);
    }
    std::sort(births.begin(), births.end());
    for (size_t i = 1; i < births.size(); ++i)
        EXPECT_NEAR(births[i] - births[i - 1], kSpawnDelay, 2 * kFrameSeconds);
}

TEST_F(BoosterSpawning, ARayHitsABoosterWhereItIsAndATappedOneIsNeverHitAgainAndVanishes) {
    ASSERT_TRUE(LoadLevel());
    ASSERT_TRUE(UpdateUntil([] { return !Boosters().empty(); },
                            static_cast<int>(2 * kSpawnDelay * kFramesPerSecond)));
    Booster* booster = Boosters().front();
    Tick(3);
    // The template's collider sits on the booster's own object, where the press handler looks.
    const glm::vec3 at = booster->transform().Position();
    Engine::RaycastHit hit;
    ASSERT_TRUE(Engine::Physics::Raycast(Engine::Ray(at + glm::vec3(0.f, 10.f, 0.f), {0.f, -1.f, 0.f}), hit));
    EXPECT_EQ(hit.gameObject, &booster->gameObject());

    Engine::Ref<Booster> tapped(booster);
    booster->SelfDestroy();
    EXPECT_FALSE(
        Engine::Physics::Raycast(Engine::Ray(at + glm::vec3(0.f, 10.f, 0.f), {0.f, -1.f, 0.f}), hit));
    Tick(1);
    EXPECT_FALSE(tapped);
    EXPECT_TRUE(Boosters().empty());
    Tick(static_cast<int>(kLifetime * kFramesPerSecond));
    EXPECT_TRUE(NothingLogged(Engine::LogLevel::Error));
}

TEST_F(BoosterSpawning, ASpawnDelayOfZeroSpawnsOneBoosterAFrameOfGameTime) {
    // A negative delay is refused as the settings are read.
    for (float delay : {0.f}) {
        SCOPED_TRACE(delay);
        Patch("settings/Booster.json", {{"BoosterSpawnDelay", delay}, {"BoosterLifetime", 100}});
        ASSERT_TRUE(ReloadLevel());
        ASSERT_TRUE(UpdateUntil([] { return !Boosters().empty(); }, 3));
        const size_t before = Boosters().size();
        Tick(5);
        EXPECT_EQ(Boosters().size(), before + 5);
        // Nor while game time stands still.
        Engine::Time::TimeScale(0.f);
        Tick(5);
        EXPECT_EQ(Boosters().size(), before + 5);
        Engine::Time::TimeScale(1.f);
    }
}

TEST_F(BoosterSpawning, ABoosterInAnAreaTooSmallToWanderStaysInItFrameAfterFrame) {
    // No point of a 0.2 x 0.2 area lies farther than 0.5 from any other.
    Engine::Json scene = Engine::Json::parse(ReadContent("scenes/SmallLevel.scene.json"));
    for (auto& object : scene["objects"])
        if (object["name"] == "Booster Area") object["transform"]["scale"] = {0.1, 1, 0.1};
    WriteContent("scenes/SmallLevel.scene.json", scene.dump());
    Patch("settings/Booster.json", {{"BoosterSpawnDelay", 0.5}, {"BoosterLifetime", 100}});
    ASSERT_TRUE(LoadLevel());
    ASSERT_TRUE(UpdateUntil([] { return !Boosters().empty(); }, kFramesPerSecond));
    Booster* booster = Boosters().front();
    const glm::vec3 start = booster->transform().Position();
    Tick(kFramesPerSecond);
    EXPECT_EQ(booster->transform().Position(), start);
    EXPECT_LE(std::abs(start.x - kAreaCentre.x), 0.1f + 1e-5f);
    EXPECT_LE(std::abs(start.z - kAreaCentre.z), 0.1f + 1e-5f);
}

TEST_F(BoosterSpawning, ABoosterTemplateThatCannotMakeABoosterIsReportedAndSpawningGoesOn) {
    WriteContent("prefabs/Boosters/Plain.json", R"({"name": "Not A Booster", "components": []})");
    struct Case {
        const char* name;
        Engine::Json boosterTemplate;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"no template", nullptr, "[BoosterManager] Cannot spawn a booster"},
        {"no Booster on it",
         {{"prefab", "prefabs/Boosters/Plain.json"}},
         "[BoosterManager] The booster template has no Booster component"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Engine::Json settings = Engine::Json::parse(ReadContent("settings/Booster.json"));
        if (k.boosterTemplate.is_null())
            settings.erase("BoosterTemplate");
        else
            settings["BoosterTemplate"] = k.boosterTemplate;
        settings["BoosterSpawnDelay"] = 1;
        WriteContent("settings/Booster.json", settings.dump());
        ASSERT_TRUE(ReloadLevel());
        ClearLog();
        Tick(static_cast<int>(2.5f * kFramesPerSecond));
        std::vector<std::string> errors = Logs().Messages(Engine::LogLevel::Error);
        ASSERT_EQ(errors.size(), 2u) << TestSupport::Describe(Logs());
        for (const std::string& e : errors)
            EXPECT_NE(e.find(k.error), std::string::npos) << e;
        EXPECT_EQ(Find("Not A Booster"), nullptr);
    }
}

} // namespace
} // namespace SmallLevelTest
