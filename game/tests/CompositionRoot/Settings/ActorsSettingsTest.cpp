/*
 * Checks the actors record in three states: default constructed, loaded from a file that sets part
 * of its keys, and refused because of a hole in a template list. The loaded lists replace the
 * defaults as wholes, while a list the file leaves out keeps its default entries.
 */
#include "Fixtures/SettingsAssets.h"

#include "CompositionRoot/Settings/ActorsSettings.h"

#include <engine/content/Assets.h>
#include <engine/content/Prefab.h>
#include <engine/core/Exceptions.h>

#include <vector>

using namespace CompositionRoot::Settings;
using SettingsTest::SettingsAssets;

TEST(ActorsSettings, FreshRecordDrawsFromEveryTraitAndHasNoTemplates) {
    const ActorsSettings fresh;
    EXPECT_EQ(fresh.PossibleSexes(), (std::vector<ECustomerSex>{ECustomerSex::Female, ECustomerSex::Male}));
    EXPECT_EQ(fresh.PossibleNeeds(),
              (std::vector<ENeedType>{ENeedType::Pee, ENeedType::Poo, ENeedType::Vomit}));
    EXPECT_TRUE(fresh.MaleCommonTemplates().empty());
    EXPECT_TRUE(fresh.FemaleVipTemplates().empty());
}

TEST_F(SettingsAssets, AnActorsRecordLoadsFromItsFile) {
    const auto& actors = Engine::Assets::Settings<ActorsSettings>("settings/Actors.json");
    ASSERT_EQ(actors.MaleCommonTemplates().size(), 2u);
    EXPECT_EQ(actors.MaleCommonTemplates()[0]->Path(), "prefabs/Plain.json");
    // Repeated entries survive loading in file order: Vomit stays listed twice and Pee, which the
    // default list has, is gone.
    EXPECT_EQ(actors.PossibleNeeds(),
              (std::vector<ENeedType>{ENeedType::Vomit, ENeedType::Vomit, ENeedType::Poo}));
    EXPECT_EQ(actors.PossibleSexes().size(), 2u) << "a missing key keeps the default";
}

TEST_F(SettingsAssets, AHoleInATemplateListIsAContentError) {
    // The load itself has to throw, so no caller gets a list with a null template in it.
    EXPECT_THROW(Engine::Assets::Settings<ActorsSettings>("settings/HoleInList.json"),
                 Engine::ContentException);
}
