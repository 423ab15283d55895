#include "CompositionRoot/Settings/ActorsSettings.h"
#include "CompositionRoot/Settings/BoosterSettings.h"
#include "CompositionRoot/Settings/DirtSettings.h"
#include "CompositionRoot/Settings/ToiletSettings.h"

#include <engine/content/Assets.h>
#include <engine/core/Exceptions.h>
#include <engine/content/Prefab.h>
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

using namespace CompositionRoot::Settings;

namespace {

// Stands in for a customer: only its three plain traits matter here.
struct FakeCustomer {
    ECustomerType type;
    ECustomerSex sex;
    ENeedType need;
    ECustomerType CustomerType() const { return type; }
    ECustomerSex CustomerSex() const { return sex; }
    ENeedType NeedType() const { return need; }
};

class SettingsAssets : public ::testing::Test {
protected:
    void SetUp() override { Engine::Assets::ContentRoot(CS_TEST_DATA_DIR); }
    void TearDown() override { Engine::Assets::ContentRoot("content"); }
};

} // namespace

TEST(ToiletSettings, AppropriateForNeedsTypeSexAndNeedAllowed) {
    using T = ECustomerType;
    using S = ECustomerSex;
    using N = ENeedType;
    const ToiletSettings menPee({N::Pee}, {S::Male}, {T::Common, T::Vip});
    const ToiletSettings nobody;
    const std::vector<std::tuple<const ToiletSettings*, FakeCustomer, bool>> cases = {
        {&menPee, {T::Vip, S::Male, N::Pee}, true},       {&menPee, {T::Common, S::Male, N::Pee}, true},
        {&menPee, {T::Common, S::Female, N::Pee}, false}, {&menPee, {T::Handicapped, S::Male, N::Pee}, false},
        {&menPee, {T::Common, S::Male, N::Poo}, false},   {&nobody, {T::Common, S::Male, N::Pee}, false},
        {&nobody, {T::Vip, S::Female, N::Vomit}, false},
    };
    for (const auto& [settings, customer, expected] : cases)
        EXPECT_EQ(settings->AppropriateFor(customer), expected)
            << ToString(customer.type) << " " << ToString(customer.sex) << " " << ToString(customer.need);
}

TEST(ActorsSettings, FreshRecordDrawsFromEveryTraitAndHasNoTemplates) {
    const ActorsSettings fresh;
    EXPECT_EQ(fresh.PossibleSexes(), (std::vector<ECustomerSex>{ECustomerSex::Female, ECustomerSex::Male}));
    EXPECT_EQ(fresh.PossibleNeeds(),
              (std::vector<ENeedType>{ENeedType::Pee, ENeedType::Poo, ENeedType::Vomit}));
    EXPECT_TRUE(fresh.MaleCommonTemplates().empty());
    EXPECT_TRUE(fresh.FemaleVipTemplates().empty());

    const BoosterSettings booster;
    EXPECT_EQ(booster.BoosterTemplate(), nullptr);
    EXPECT_FLOAT_EQ(booster.BoosterSpawnDelay(), 30.f);
    EXPECT_FLOAT_EQ(booster.BoosterLifetime(), 10.f);
    EXPECT_FLOAT_EQ(booster.BoosterActionTime(), 10.f);
    EXPECT_FLOAT_EQ(booster.CustomerSpawnTimeMultiplier(), 1.f);
}

TEST_F(SettingsAssets, RecordsLoadFromSettingsFiles) {
    const auto& toilet = Engine::Assets::Settings<ToiletSettings>("settings/ToiletForMen.json");
    EXPECT_TRUE(toilet.AppropriateFor(ECustomerType::Vip, ECustomerSex::Male, ENeedType::Pee));
    EXPECT_FALSE(toilet.AppropriateFor(ECustomerType::Vip, ECustomerSex::Female, ENeedType::Pee));

    const auto& actors = Engine::Assets::Settings<ActorsSettings>("settings/Actors.json");
    ASSERT_EQ(actors.MaleCommonTemplates().size(), 2u);
    EXPECT_EQ(actors.MaleCommonTemplates()[0]->Path(), "prefabs/Plain.json");
    EXPECT_EQ(actors.PossibleNeeds(),
              (std::vector<ENeedType>{ENeedType::Vomit, ENeedType::Vomit, ENeedType::Poo}));
    EXPECT_EQ(actors.PossibleSexes().size(), 2u) << "a missing key keeps the default";

    const auto& booster = Engine::Assets::Settings<BoosterSettings>("settings/Booster.json");
    ASSERT_NE(booster.BoosterTemplate(), nullptr);
    EXPECT_FLOAT_EQ(booster.BoosterSpawnDelay(), 12.5f);
    EXPECT_FLOAT_EQ(booster.CurrencyIncomeMultiplier(), 2.f);
    EXPECT_FLOAT_EQ(booster.BoosterLifetime(), 10.f);

    const auto& dirt = Engine::Assets::Settings<DirtSettings>("settings/Dirt.json");
    EXPECT_NE(dirt.Poop(), nullptr);
    EXPECT_EQ(dirt.Pee(), nullptr);
    EXPECT_EQ(dirt.Vomit(), nullptr);
}

TEST_F(SettingsAssets, MalformedRecordsAreContentErrorsNamingTheFile) {
    for (const char* file : {"settings/BadNeed.json", "settings/Misspelt.json"}) {
        try {
            Engine::Assets::Settings<ToiletSettings>(file);
            ADD_FAILURE() << file << " loaded";
        } catch (const Engine::ContentException& e) {
            EXPECT_NE(std::string(e.what()).find(file), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(Engine::Assets::Settings<ActorsSettings>("settings/HoleInList.json"),
                 Engine::ContentException);
}

TEST(BoosterSettings, MultipliersThatWouldStallOrReverseTheLevelAreRefused) {
    for (const char* text : {R"({"CustomerMovementSpeedMultiplier": 0})", R"({"CustomerWaitingTimeMultiplier": -1})",
                             R"({"CustomerSpawnTimeMultiplier": 0})", R"({"CustomerInteractionSpeedMultiplier": 0})"}) {
        BoosterSettings settings;
        EXPECT_THROW(from_json(Engine::Json::parse(text), settings), Engine::ContentException) << text;
    }
    BoosterSettings fine;
    EXPECT_NO_THROW(from_json(Engine::Json::parse(R"({"CustomerMovementSpeedMultiplier": 1.5})"), fine));
    // Values of the wrong kind or beyond a float are refused too, not read as 1 or infinity.
    for (const char* text : {R"({"BoosterSpawnDelay": true})", R"({"BoosterLifetime": 1e39})",
                             R"({"BoosterActionTime": "5"})"}) {
        BoosterSettings settings;
        EXPECT_THROW(from_json(Engine::Json::parse(text), settings), Engine::ContentException) << text;
    }
}
