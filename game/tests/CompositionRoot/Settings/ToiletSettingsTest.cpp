#include "Fixtures/SettingsAssets.h"

#include "CompositionRoot/Settings/ToiletSettings.h"

#include <engine/content/Assets.h>
#include <engine/core/Exceptions.h>

#include <string>
#include <tuple>
#include <vector>

using namespace CompositionRoot::Settings;
using SettingsTest::SettingsAssets;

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

} // namespace

TEST(ToiletSettings, AppropriateForNeedsTypeSexAndNeedAllowed) {
    using T = ECustomerType;
    using S = ECustomerSex;
    using N = ENeedType;
    const ToiletSettings menPee({N::Pee}, {S::Male}, {T::Common, T::Vip});
    const ToiletSettings nobody;
    // Each refused menPee row differs from the accepted Common, Male, Pee row in one trait, so a
    // failure points at the trait that was ignored. The rows hold pointers, so both settings must
    // outlive the table.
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

TEST_F(SettingsAssets, AToiletRecordLoadsFromItsFile) {
    const auto& toilet = Engine::Assets::Settings<ToiletSettings>("settings/ToiletForMen.json");
    EXPECT_TRUE(toilet.AppropriateFor(ECustomerType::Vip, ECustomerSex::Male, ENeedType::Pee));
    EXPECT_FALSE(toilet.AppropriateFor(ECustomerType::Vip, ECustomerSex::Female, ENeedType::Pee));
}

TEST_F(SettingsAssets, MalformedRecordsAreContentErrorsNamingTheFile) {
    for (const char* file : {"settings/BadNeed.json", "settings/Misspelt.json"}) {
        try {
            Engine::Assets::Settings<ToiletSettings>(file);
            // Reached when the load did not throw; without it a file that loads would pass
            // unnoticed.
            ADD_FAILURE() << file << " loaded";
        } catch (const Engine::ContentException& e) {
            EXPECT_NE(std::string(e.what()).find(file), std::string::npos) << e.what();
        }
    }
}
