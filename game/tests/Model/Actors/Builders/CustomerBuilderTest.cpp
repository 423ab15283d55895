// The builders that the spawner drives, on the small level.
#include "Fixtures/SmallLevel.h"

#include "CompositionRoot/Settings/ActorsSettings.h"
#include "Model/Actors/Builders/CustomerBuilder.h"

#include <engine/content/Json.h>

namespace SmallLevelTest {
namespace {

using Builders = SmallLevel;

TEST_F(Builders, BuildStampsTheDrawnTraitsOverTheTemplatesOwn) {
    // The Vip list holds a female common template; the customer is still a male Vip.
    Patch("settings/Actors.json",
          {{"MaleVipTemplates", {{{"prefab", "prefabs/Customers/FemaleCommon.json"}}}},
           {"PossibleSexes", {0}},
           {"PossibleNeeds", {1}}});
    ASSERT_TRUE(Load(/*spawnerOn=*/false));
    const auto& actors = container->Resolve<const CompositionRoot::Settings::ActorsSettings>();
    Model::Actors::Builders::VipCustomerBuilder builder(*factory, actors);
    Customer* c = builder.SetType().SetSex().SetNeeds().SetTemplate().Build();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->gameObject().Name(), "Female Common");
    EXPECT_EQ(c->CustomerType(), ECustomerType::Vip);
    EXPECT_EQ(c->CustomerSex(), ECustomerSex::Male);
    EXPECT_EQ(c->NeedType(), ENeedType::Pee);
    EXPECT_EQ(c->Need(), nullptr); // initialising is the spawner's step
    EXPECT_EQ(c->CurrentState(), Customer::State::Initial);
}

} // namespace
} // namespace SmallLevelTest
