// The two contexts of the bundled content bind what the game's objects are handed, in the order,
// scopes and identifiers the installers give them: the game-wide context once, and each level
// context afresh with its level, its parent the game-wide one.
#include "support/LevelHarness.h"
#include "support/RuntimeFixture.h"

#include "CompositionRoot/BindingIds.h"
#include "CompositionRoot/Factories/ObjectsFactory.h"
#include "CompositionRoot/Factories/UIFactory.h"
#include "CompositionRoot/Settings/ActorsSettings.h"
#include "CompositionRoot/Settings/BoosterSettings.h"
#include "CompositionRoot/Settings/DirtSettings.h"
#include "CompositionRoot/Settings/GameSettings.h"
#include "CompositionRoot/Settings/LevelSettings.h"
#include "Events/Levels.h"
#include "Model/Data/GameSaveData.h"
#include "Model/Data/LevelSaveData.h"
#include "Model/DataManaging/DataManager.h"
#include "Model/GameFlow/GameRunner.h"
#include "Model/Mechanics/Boosters/ValuesMultiplier.h"
#include "Model/Slots/MultiCustomerSlot.h"
#include "Model/Slots/QueueOfCustomers.h"

#include <engine/content/Assets.h>
#include <engine/content/Json.h>
#include <engine/content/SceneManager.h>
#include <engine/core/Runtime.h>
#include <engine/core/TypeName.h>
#include <engine/flow/DiContainer.h>
#include <engine/flow/MessageBroker.h>
#include <engine/space/Camera.h>
#include <engine/ui/Canvas.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using Engine::BindingScope;
using TestSupport::LevelHarness;
namespace Settings = CompositionRoot::Settings;
using Model::Mechanics::Boosters::ValuesMultiplier;

// One binding as a line: type, "identifier", scope, and whether it is read-only or non-lazy.
std::string Line(const Engine::BindingDescription& b) {
    // An unnamed, read-only binding of scope Single comes out as its type name followed by "
    // single read-only".
    std::string line = b.typeName;
    if (!b.id.empty()) line += " \"" + b.id + "\"";
    // A scope that is neither Single nor Cached falls through to the last branch and prints as
    // transient.
    line += b.scope == BindingScope::Single   ? " single"
            : b.scope == BindingScope::Cached ? " cached"
                                              : " transient";
    if (b.readOnly) line += " read-only";
    if (b.nonLazy) line += " non-lazy";
    return line;
}

// Expected rows go through the same Line as the actual ones, so the two sides can differ in the
// binding's data but not in how it is written.
template <class T>
std::string Row(BindingScope scope, const std::string& id = {}, bool readOnly = false, bool nonLazy = false) {
    // The values are matched by position, so their order here must stay the one BindingDescription
    // takes them in.
    return Line({Engine::QualifiedTypeName<T>(), id, scope, readOnly, nonLazy});
}

// Keeps the container's own order. The tests compare whole vectors, so a binding that is added,
// missing or moved makes them fail.
std::vector<std::string> Rows(const Engine::DiContainer& container) {
    std::vector<std::string> rows;
    for (const Engine::BindingDescription& b : container.Bindings())
        rows.push_back(Line(b));
    return rows;
}

// The settings asset a scene's installer names in a field.
std::string AssetOf(const std::string& scene, const std::string& installer, const std::string& field) {
    // Reads the scene file itself rather than asking the running level, so the expected asset does
    // not depend on the installer under test.
    std::ifstream in(LevelHarness::BundledContent() / Engine::SceneManager::ScenePath(scene));
    Engine::Json j = Engine::Json::parse(in);
    // Searches the first object of the scene alone, so the installer's component has to sit on
    // that object to be found.
    for (const auto& c : j["objects"][0]["components"])
        if (c["type"] == installer) return c[field]["asset"];
    return {};
}

// Holds the harness and the expected level table the tests share. GoogleTest builds a new fixture
// for each test, so the harness is new each time too.
class ContextBindings : public TestSupport::RuntimeFixture {
protected:
    // The level's ledger first: every level holds one.
    static std::vector<std::string> LevelTable() {
        using namespace Model;
        // The order counts, as the list is compared element by element. The three settings rows
        // are the read-only ones, and no row is non-lazy.
        return {
            Row<DataManaging::DataManager>(BindingScope::Single),
            Row<Slots::ISlot>(BindingScope::Cached, CompositionRoot::BindingIds::ExitSlot),
            Row<Slots::ISlot>(BindingScope::Cached, CompositionRoot::BindingIds::RunAwaySlot),
            Row<Engine::Camera>(BindingScope::Single),
            Row<Engine::Canvas>(BindingScope::Single),
            Row<Slots::QueueOfCustomers>(BindingScope::Single),
            Row<ValuesMultiplier>(BindingScope::Single),
            Row<Settings::LevelSettings>(BindingScope::Single, {}, true),
            Row<Settings::BoosterSettings>(BindingScope::Single, {}, true),
            Row<Settings::ActorsSettings>(BindingScope::Single, {}, true),
            Row<CompositionRoot::Factories::ObjectsFactory>(BindingScope::Single),
            Row<CompositionRoot::Factories::UIFactory>(BindingScope::Single),
            Row<Data::LevelSaveData>(BindingScope::Single),
        };
    }

    // Compares exactly on purpose: 1 has an exact float value, so a multiplier that is merely
    // close to it counts as changed.
    static bool AllOne(const ValuesMultiplier& m) {
        return m.customerWaitingTimeMultiplier() == 1.f && m.customerMovementSpeedMultiplier() == 1.f &&
               m.customerInteractionSpeedMultiplier() == 1.f && m.customerSpawnTimeMultiplier() == 1.f &&
               m.currencyIncomeMultiplier() == 1.f;
    }

    LevelHarness game;
};

TEST_F(ContextBindings, TheGameWideContextBindsTheBrokerTheGameSaveTheSettingsAndTheRunner) {
    ASSERT_TRUE(game.LoadBootstrap());
    Engine::DiContainer& project = LevelHarness::Project();
    EXPECT_EQ(Rows(project),
              (std::vector<std::string>{
                  Row<Engine::MessageBroker>(BindingScope::Cached, CompositionRoot::BindingIds::General),
                  Row<Model::Data::GameSaveData>(BindingScope::Single),
                  Row<Settings::DirtSettings>(BindingScope::Single, {}, true),
                  Row<Settings::GameSettings>(BindingScope::Single, {}, true),
                  Row<Model::GameFlow::GameRunner>(BindingScope::Single, {}, false, true),
              }));
    // Addresses are compared, not contents. The container must hand out the very object the asset
    // lookup returns, so an equal copy would fail.
    EXPECT_EQ(&project.Resolve<const Settings::DirtSettings>(),
              &Engine::Assets::Settings<Settings::DirtSettings>("settings/DirtSettings.json"));
    EXPECT_EQ(&project.Resolve<const Settings::GameSettings>(),
              &Engine::Assets::Settings<Settings::GameSettings>("settings/GameSettings.json"));
    // Made as the context was built, before anyone asked for it.
    auto runners = Engine::Runtime::FindObjectsOfType<Model::GameFlow::GameRunner>();
    // The search runs before the first Resolve of the runner, which might otherwise be what
    // creates it. The assertion also guards the index on the next line.
    ASSERT_EQ(runners.size(), 1u);
    EXPECT_EQ(&project.Resolve<Model::GameFlow::GameRunner>(), runners[0]);
}

TEST_F(ContextBindings, EveryLevelContextHandsOutTheLevelsOwnObjectsAndSettingsUnderTheGameWideContext) {
    for (const std::string level : {"Level1", "Level2", "Level3"}) {
        SCOPED_TRACE(level);
        // A reset before each round keeps the previous level's objects out of the searches by type
        // and name below.
        Engine::Runtime::Reset();
        // The save has to be written before Start, which is expected to open the level it names;
        // the check of the active scene confirms that.
        game.Data().Write("gameSave.json", Engine::Json{{"currentLevelName", level}}.dump());
        ASSERT_TRUE(game.Start());
        ASSERT_EQ(LevelHarness::ActiveScene(), level);
        Engine::DiContainer& c = LevelHarness::Level();
        EXPECT_EQ(c.Parent(), &LevelHarness::Project());
        // Found through the runtime and not the container, which makes the comparison with the
        // resolved ledger below meaningful.
        auto* ledger = Engine::Runtime::FindObjectOfType<Model::DataManaging::DataManager>();
        ASSERT_NE(ledger, nullptr);
        EXPECT_EQ(Rows(c), LevelTable());
        EXPECT_EQ(&c.Resolve<Model::DataManaging::DataManager>(), ledger);

        using Model::Slots::ISlot;
        using Model::Slots::MultiCustomerSlot;
        // Both slots are bound as ISlot and told apart by identifier alone. Were the two objects
        // swapped, the rows above would still match and these two checks would fail.
        EXPECT_EQ(&c.Resolve<ISlot>(CompositionRoot::BindingIds::ExitSlot),
                  static_cast<ISlot*>(LevelHarness::Named<MultiCustomerSlot>("Exit")));
        EXPECT_EQ(&c.Resolve<ISlot>(CompositionRoot::BindingIds::RunAwaySlot),
                  static_cast<ISlot*>(LevelHarness::Named<MultiCustomerSlot>("Run Away Point")));
        EXPECT_EQ(&c.Resolve<Engine::Camera>(), LevelHarness::Named<Engine::Camera>("Main Camera"));
        EXPECT_EQ(&c.Resolve<Engine::Canvas>(), LevelHarness::Named<Engine::Canvas>("Canvas"));
        EXPECT_EQ(&c.Resolve<Model::Slots::QueueOfCustomers>(),
                  LevelHarness::Named<Model::Slots::QueueOfCustomers>("Queue"));
        EXPECT_TRUE(AllOne(c.Resolve<ValuesMultiplier>()));
        // The expected path comes from the level's own scene file, so levels may name different
        // settings assets and the check still holds.
        EXPECT_EQ(&c.Resolve<const Settings::LevelSettings>(),
                  &Engine::Assets::Settings<Settings::LevelSettings>(
                      AssetOf(level, "LevelSettingsInstaller", "_levelSettings")));
        EXPECT_EQ(&c.Resolve<const Settings::BoosterSettings>(),
                  &Engine::Assets::Settings<Settings::BoosterSettings>(
                      AssetOf(level, "LevelSettingsInstaller", "_boosterSettings")));
        EXPECT_EQ(&c.Resolve<const Settings::ActorsSettings>(),
                  &Engine::Assets::Settings<Settings::ActorsSettings>(
                      AssetOf(level, "ActorsSettingsInstaller", "_actorsSettings")));
        // Game-wide services reach the level through its parent: the one broker of the run.
        EXPECT_EQ(
            &c.Resolve<Engine::MessageBroker>(CompositionRoot::BindingIds::General),
            &LevelHarness::Project().Resolve<Engine::MessageBroker>(CompositionRoot::BindingIds::General));
        // Ties the save to the scene: one slot record for each customer slot found in the level.
        EXPECT_EQ(c.Resolve<Model::Data::LevelSaveData>().slotsData.size(),
                  Engine::Runtime::FindObjectsOfType<Model::Slots::CustomerSlot>().size());
    }
}

TEST_F(ContextBindings, TheNextLevelGetsMultipliersAtOneEvenWhenABoostWasRunningAsTheLastWasLeft) {
    ASSERT_TRUE(game.Start());
    ASSERT_EQ(LevelHarness::ActiveScene(), "Level1");
    auto& boosted = LevelHarness::Level().Resolve<ValuesMultiplier>();
    // All five multipliers are moved away from one, the spawn time downwards, so none can pass the
    // final check by having been left alone.
    boosted.customerWaitingTimeMultiplier(2.f);
    boosted.customerMovementSpeedMultiplier(2.f);
    boosted.customerInteractionSpeedMultiplier(2.f);
    boosted.customerSpawnTimeMultiplier(0.5f);
    boosted.currencyIncomeMultiplier(2.f);
    LevelHarness::Project()
        .Resolve<Engine::MessageBroker>(CompositionRoot::BindingIds::General)
        .Publish(Events::Levels::LoadNextLevelEvent{});
    // The second argument bounds the wait, so a level that never arrives fails the test instead of
    // hanging it.
    ASSERT_TRUE(game.UpdateUntil([] { return LevelHarness::ActiveScene() == "Level2"; }, 5));
    // Resolved again from the new level's container. The reference in boosted belongs to the first
    // level and must not be used here.
    EXPECT_TRUE(AllOne(LevelHarness::Level().Resolve<ValuesMultiplier>()));
}

// The bundled first level on a private copy of the content, to take its ledger away.
class LevelWithoutALedger : public ContextBindings {
protected:
    // Base members are built first, so this harness is constructed after the inherited one, which
    // the test leaves alone. Edits to the scene go through this one and leave the bundled files as
    // they are.
    LevelHarness copy{LevelHarness::BundledContent()};
};

TEST_F(LevelWithoutALedger, IsNotBuiltAndTheInstallerSaysWhatIsMissing) {
    const std::string scene = Engine::SceneManager::ScenePath("Level1");
    Engine::Json j = Engine::Json::parse(copy.Content().Read(scene));
    // Reaches the installer by position: it must be the first component of the scene's first
    // object. Were it moved, the field would stay set and the expected errors would not appear.
    j["objects"][0]["components"][0].erase("_dataManager");
    copy.Content().Write(scene, j.dump(2));
    // The result of Start is not looked at; the two logged errors and the absence of a ledger
    // decide the test.
    copy.Start();
    EXPECT_TRUE(Logged(Engine::LogLevel::Error, "BaseInstaller: _dataManager is not set"));
    EXPECT_TRUE(Logged(Engine::LogLevel::Error, "The level scene failed to build"));
    EXPECT_EQ(Engine::Runtime::FindObjectOfType<Model::DataManaging::DataManager>(), nullptr);
}

} // namespace
