// What the bundled levels show, through their own views: the balance, the prices on offer and
// whether the balance covers them, the customers' patience rings by the Vip and the common
// budgets, the outline of a wrong pairing, and the animators following the customers' states.
// Each level starts fresh from the bootstrap scene, as a player reaches it.
#include "support/LevelHarness.h"
#include "support/RuntimeFixture.h"

#include "CompositionRoot/Factories/ObjectsFactory.h"
#include "CompositionRoot/Settings/GameSettings.h"
#include "CompositionRoot/Settings/LevelSettings.h"
#include "Events/Economics.h"
#include "Model/Abstract/IPurchasable.h"
#include "Model/Abstract/IUnlockable.h"
#include "Model/Actors/Cleaner.h"
#include "Model/Actors/Customer.h"
#include "Model/DataManaging/DataManager.h"
#include "Model/Mechanics/Selecting/SelectionManager.h"
#include "Model/Toilets/Toilet.h"
#include "View/UI/FollowObjectView.h"

#include <engine/content/Assets.h>
#include <engine/content/Json.h>
#include <engine/content/Prefab.h>
#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Runtime.h>
#include <engine/flow/DiContainer.h>
#include <engine/flow/MessageBroker.h>
#include <engine/render/Animator.h>
#include <engine/render/Renderer.h>
#include <engine/space/Camera.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/Image.h>
#include <engine/ui/Text.h>
#include <engine/ui/TextMesh.h>

#include <glm/trigonometric.hpp>

#include <cmath>

#include <string>
#include <vector>

namespace {

using Model::Actors::Customer;
using Need = Customer::ENeedType;

// Starts a level with no customers but those a test makes, and reads what its views show through
// names of objects on the canvas and in the scene. A test calls StartFresh before it uses the
// broker, the ledger or the helpers that look into the scene.
class LevelViews : public TestSupport::RuntimeFixture {
protected:
    static std::vector<std::string> LevelNames() {
        // The content must be chosen before the settings are read, as the settings path is looked
        // up in it.
        UseContent(TestSupport::LevelHarness::BundledContent());
        std::vector<std::string> names;
        const auto& settings =
            Engine::Assets::Settings<CompositionRoot::Settings::GameSettings>("settings/GameSettings.json");
        for (const auto* level : settings.Levels)
            names.push_back(level->SceneName());
        return names;
    }
    // Returns false when the start fails or another scene comes up. In that case broker and ledger
    // keep their former values, so callers assert the result before going on.
    bool StartFresh(const std::string& level) {
        Engine::Runtime::Reset();
        // Old saves go first, so that purchases from an earlier round cannot carry over. The list
        // is written out by hand, so a further level needs its save file added here.
        for (const char* file : {"gameSave.json", "Level1_save.json", "Level2_save.json", "Level3_save.json"})
            game.Data().Remove(file);
        game.Data().Write("gameSave.json", Engine::Json{{"currentLevelName", level}}.dump());
        // Cleared before Start and not after it, so that errors logged while the level loads still
        // count in the tests' NothingLogged checks.
        ClearLog();
        if (!game.Start() || TestSupport::LevelHarness::ActiveScene() != level) return false;
        // Fetched after each successful start, because the reset at the top makes the pointers
        // from an earlier level stale.
        broker = &TestSupport::LevelHarness::Level().Resolve<Engine::MessageBroker>("General");
        ledger = &TestSupport::LevelHarness::Level().Resolve<Model::DataManaging::DataManager>();
        // Only the customers a test makes.
        if (auto* spawner = TestSupport::LevelHarness::Find("Customer Spawner")) spawner->SetActive(false);
        // One frame runs before the caller gets the level, so tests can read animators and texts
        // straight away.
        Tick(1);
        return true;
    }

    // A child of an object by name, active or not.
    static Engine::GameObject* Child(const Engine::GameObject& o, const std::string& name) {
        // Looks at direct children alone and takes the first match; a deeper object of that name
        // is not found.
        for (Engine::Transform* c : o.transform().Children())
            if (c->gameObject().Name() == name) return &c->gameObject();
        return nullptr;
    }
    static Engine::GameObject* Canvas() { return TestSupport::LevelHarness::Find("Canvas"); }
    std::string BalanceText() const {
        Engine::GameObject* balance = Child(*Canvas(), "Balance");
        // The fallback text can equal no number, so a missing balance shows up as a readable
        // mismatch rather than a null access.
        return balance ? balance->GetComponent<Engine::Text>()->GetText() : "<no balance>";
    }

    // Every purchasable of the level with its object.
    static std::vector<Model::Abstract::IPurchasable*> Purchasables() {
        std::vector<Model::Abstract::IPurchasable*> out;
        // Takes at most one purchasable from an object, in the order the runtime lists its
        // objects.
        for (Engine::GameObject* o : Engine::Runtime::Objects())
            if (auto* p = o->GetComponent<Model::Abstract::IPurchasable>()) out.push_back(p);
        return out;
    }
    static Engine::GameObject& ObjectOf(Model::Abstract::IPurchasable* p) {
        // Casts across the object's bases, from the interface to the component that implements it,
        // so p must belong to a component.
        return dynamic_cast<Engine::Component*>(p)->gameObject();
    }
    static bool OnOffer(Model::Abstract::IPurchasable* p) {
        // On offer means unlocked and not yet bought. A purchasable that is not an IUnlockable
        // never counts as on offer.
        auto* unlockable = dynamic_cast<Model::Abstract::IUnlockable*>(p);
        return unlockable && unlockable->IsUnlocked().Value() && !p->IsPurchased().Value();
    }
    // "Price", "Price Too Dear" or "" for the price the object shows now.
    static std::string PriceShown(Model::Abstract::IPurchasable* p) {
        // A missing indicator and a hidden one both mean that no price is shown. ActiveInHierarchy
        // also covers an indicator hidden through its parent.
        Engine::GameObject* indicator = Child(ObjectOf(p), "Price Indicator");
        if (!indicator || !indicator->ActiveInHierarchy()) return "";
        for (const char* name : {"Price", "Price Too Dear"})
            if (Engine::GameObject* text = Child(*indicator, name); text && text->ActiveInHierarchy()) {
                // Besides finding the text, this checks its figure against the current price. The
                // check does not stop the function, so the name is still returned when the figure
                // is wrong.
                EXPECT_EQ(text->GetComponent<Engine::TextMesh>()->GetText(), std::to_string(p->Price()));
                return name;
            }
        return "";
    }
    // Goes through the broker's events rather than writing to the ledger, so the views learn of
    // the change as they do in play. From a balance of 45, asking for 60 adds 15 and asking for 40
    // spends 5, while 45 publishes nothing. Tests read the views right afterwards, so they rely on
    // the events being handled before Publish returns.
    void SetBalance(int32_t amount) {
        const int32_t now = ledger->CurrencyAmount().Value();
        if (amount > now) broker->Publish(Events::Economics::AddCurrencyEvent{amount - now});
        if (amount < now) broker->Publish(Events::Economics::SpendCurrencyEvent{now - amount});
    }

    // A customer made from a template as the spawner makes one (of the template's sex), at the
    // spawn point.
    Customer* MakeCustomer(const std::string& prefab, Model::Actors::Customer::ECustomerType type,
                           Need need) {
        auto& factory =
            TestSupport::LevelHarness::Level().Resolve<CompositionRoot::Factories::ObjectsFactory>();
        Engine::GameObject* go = factory.Create(Engine::Assets::LoadPrefab(prefab));
        auto* customer = go->GetComponent<Customer>();
        // Type, need and sex are set before Initialize, so that it finds the customer's final
        // traits.
        customer->CustomerType(type);
        customer->NeedType(need);
        // The path decides the sex: "prefabs/Customers/FemaleCommon.json" contains "Female" and
        // makes a woman, and a path without that word makes a man.
        customer->CustomerSex(prefab.find("Female") != std::string::npos ? Customer::ECustomerSex::Female
                                                                         : Customer::ECustomerSex::Male);
        customer->Initialize();
        go->transform().Position(TestSupport::LevelHarness::Find("Spawn Point")->transform().Position());
        return customer;
    }
    // The patience or use ring on the canvas that follows the customer.
    static Engine::Image* Ring(const Customer* customer, const std::string& timer) {
        // The rings are children of the canvas and not of the customer, so two customers can have
        // timers of the same name. The followed object tells them apart, and null means that no
        // such timer follows this customer.
        for (Engine::Transform* ui : Canvas()->transform().Children()) {
            auto* follower = ui->gameObject().GetComponent<View::UI::FollowObjectView>();
            if (ui->gameObject().Name() == timer && follower &&
                follower->Followed() == &customer->gameObject())
                return Child(ui->gameObject(), "Ring")->GetComponent<Engine::Image>();
        }
        return nullptr;
    }
    static float OutlineWidth(const Customer* customer) {
        // Reads the first material of the child named Body, so the customer's template must have
        // that child with a renderer on it.
        return Child(customer->gameObject(), "Body")
            ->GetComponent<Engine::Renderer>()
            ->Materials()[0]
            ->GetFloat("_OutlineWidth");
    }
    static std::string NeedName(Need need) {
        return need == Need::Poo ? "Poo" : need == Need::Pee ? "Pee" : "Vomit";
    }

    TestSupport::LevelHarness game;
    // Both stay null until StartFresh first succeeds. They point at objects of the running game,
    // which the fixture does not own.
    Engine::MessageBroker* broker = nullptr;
    Model::DataManaging::DataManager* ledger = nullptr;
};

} // namespace

TEST_F(LevelViews, EveryLevelShowsItsBalanceAndThePriceOfEachOfferReadablyOnASmallPhone) {
    for (const std::string& level : LevelNames()) {
        ASSERT_TRUE(StartFresh(level)) << level;
        EXPECT_EQ(BalanceText(), std::to_string(ledger->CurrencyAmount().Value())) << level;
        int offers = 0;
        for (auto* p : Purchasables()) {
            // Checks both directions: an offer must show a price, and anything locked or already
            // bought must show none.
            EXPECT_EQ(!PriceShown(p).empty(), OnOffer(p)) << level << ": " << ObjectOf(p).Name();
            offers += OnOffer(p);
        }
        // Without this, a level with nothing on offer and no price in sight would pass the loop
        // above.
        EXPECT_GT(offers, 0) << level;

        auto* canvas = Canvas()->GetComponent<Engine::Canvas>();
        EXPECT_EQ(canvas->ScaleMode(), Engine::CanvasScaleMode::ScaleWithScreenSize) << level;
        EXPECT_EQ(canvas->ReferenceResolution(), glm::vec2(1080, 1920)) << level;
        // Both sides are a third of the 1080 by 1920 reference, so the scale factor should be
        // about 1/3. A text then needs a font size of about 60 to reach the 20 pixels asked for.
        Engine::Canvas::ScreenSize({360, 640});
        for (auto* text : Engine::Runtime::FindObjectsOfType<Engine::Text>())
            EXPECT_GE(static_cast<float>(text->FontSize()) * canvas->ScaleFactor(), 20.f)
                << level << ": " << text->gameObject().Name();
        // The screen size is set on the class and not on one canvas, so it would stay small for
        // the next level if it were not put back.
        Engine::Canvas::ScreenSize({1080, 1920});
        // World texts as the window sizes them: characterSize x fontSize / 10 world units tall,
        // seen through the level's camera on the small screen; the inactive ones too.
        auto* camera = &TestSupport::LevelHarness::Level().Resolve<Engine::Camera>();
        // The camera is given its own small size here, since the canvas is back at full size by
        // now.
        camera->PixelSize({360, 640});
        for (auto* text : Engine::Runtime::FindObjectsOfType<Engine::TextMesh>(/*includeInactive=*/true)) {
            const float depth = camera->WorldToScreenPoint(text->transform().Position()).z;
            const float worldHeight = text->CharacterSize() * static_cast<float>(text->FontSize()) / 10.f;
            // A camera with vertical angle f shows 2 * depth * tan(f / 2) world units over the 640
            // pixels of height. With 60 degrees and a depth of 10 that is about 11.55 units, so a
            // text 0.5 units tall, say character size 0.1 at font size 50, covers about 27.7
            // pixels and passes.
            const float pixels =
                worldHeight * 640.f / (2.f * depth * std::tan(glm::radians(camera->FieldOfView()) * 0.5f));
            EXPECT_GE(pixels, 18.f) << level << ": " << text->gameObject().Name() << " of "
                                    << text->transform().Parent()->gameObject().Name();
        }
        // Ends the override, so the camera no longer measures by the small screen.
        camera->ClearPixelSize();
        EXPECT_TRUE(NothingLogged(Engine::LogLevel::Error)) << level;
    }
}

TEST_F(LevelViews, APurchaseThatLeavesTooLittleGreysTheOtherPricesOut) {
    ASSERT_TRUE(StartFresh("Level1"));
    std::vector<Model::Abstract::IPurchasable*> offers;
    for (auto* p : Purchasables())
        if (OnOffer(p)) offers.push_back(p);
    // Guards the two index accesses below, and the test needs a second offer to turn grey.
    ASSERT_GE(offers.size(), 2u);
    Model::Abstract::IPurchasable* bought = offers[0];
    Model::Abstract::IPurchasable* other = offers[1];
    // Enough for either, one short of both.
    SetBalance(bought->Price() + other->Price() - 1);
    EXPECT_EQ(PriceShown(bought), "Price");
    EXPECT_EQ(PriceShown(other), "Price");
    EXPECT_EQ(BalanceText(), std::to_string(bought->Price() + other->Price() - 1));

    broker->Publish(Events::Economics::PurchaseRequestEvent{bought});
    ASSERT_TRUE(bought->IsPurchased().Value());
    EXPECT_EQ(PriceShown(bought), "") << "bought, so no longer on offer";
    EXPECT_EQ(PriceShown(other), "Price Too Dear");
    EXPECT_EQ(BalanceText(), std::to_string(other->Price() - 1));
    // The balance is one short here, so this adds exactly 1 and tests the boundary at which a
    // price counts as covered.
    SetBalance(other->Price());
    EXPECT_EQ(PriceShown(other), "Price") << "exactly the price is enough";
}

TEST_F(LevelViews, PatienceRingsDrainOverTheVipAndTheCommonBudgets) {
    ASSERT_TRUE(StartFresh("Level1"));
    const auto& settings =
        TestSupport::LevelHarness::Level().Resolve<const CompositionRoot::Settings::LevelSettings>();
    Customer* common =
        MakeCustomer("prefabs/Customers/FemaleCommon.json", Customer::ECustomerType::Common, Need::Pee);
    Customer* vip = MakeCustomer("prefabs/Customers/MaleVip.json", Customer::ECustomerType::Vip, Need::Poo);
    // Both must be standing in the queue before their rings are looked up. The limit of 60
    // seconds' worth of frames turns a customer who never arrives into a failure.
    ASSERT_TRUE(
        UpdateUntil([&] { return common->IsWaitingInQueue().Value() && vip->IsWaitingInQueue().Value(); },
                    60 * kFramesPerSecond));
    Tick(1); // the rings' first frame binds them
    Engine::Image* commonRing = Ring(common, "Queue Timer");
    Engine::Image* vipRing = Ring(vip, "Vip Queue Timer");
    ASSERT_NE(commonRing, nullptr);
    ASSERT_NE(vipRing, nullptr);
    // With no time elapsed both rings would be full, and the strict comparison between them below
    // would fail.
    Tick(kFramesPerSecond);
    // Three samples a second apart catch a ring that is right once but then stops following its
    // timer.
    for (int second = 0; second < 3; ++second) {
        // The fill is the share of patience left: a customer who has waited 10 of 40 seconds shows
        // 1 - 10 / 40 = 0.75.
        EXPECT_NEAR(commonRing->FillAmount(),
                    1.f - common->WaitingTimer().Value() / settings.CommonCustomerWaitingTime(), 1e-4f);
        EXPECT_NEAR(vipRing->FillAmount(),
                    1.f - vip->WaitingTimer().Value() / settings.VipCustomerWaitingTime(), 1e-4f);
        EXPECT_GT(commonRing->FillAmount(), 0.f);
        // Compares two customers with separate timers, so it relies on them having joined the
        // queue close together as well as on the longer Vip budget.
        EXPECT_LT(commonRing->FillAmount(), vipRing->FillAmount()) << "the Vip waits longer";
        Tick(kFramesPerSecond);
    }
}

TEST_F(LevelViews, TheTimerTemplatesSpanTheBudgetsOfEveryLevelAndTheToiletUse) {
    // Reads the upper end of the bar's input range from the template's description, without making
    // an object. The -1 stands for a template that has no such view and fails the comparison with
    // any real duration.
    auto range = [](const std::string& prefab) {
        for (const auto& c : Engine::Assets::LoadPrefab(prefab)->Description()["components"])
            if (c["type"] == "RadialProgressBarView") return c["_inputValueRange"][1].get<float>();
        return -1.f;
    };
    // No level is started in this test, so the content has to be chosen here, before the first
    // template or settings asset is loaded.
    UseContent(TestSupport::LevelHarness::BundledContent());
    // One template serves all levels, so equality holds only while the levels share the same two
    // budgets. A level with a budget of its own would need its own template, or a range set at run
    // time.
    for (const auto* level :
         Engine::Assets::Settings<CompositionRoot::Settings::GameSettings>("settings/GameSettings.json")
             .Levels) {
        EXPECT_EQ(range("prefabs/UI/QueueTimer.json"), level->CommonCustomerWaitingTime())
            << level->SceneName();
        EXPECT_EQ(range("prefabs/UI/VipQueueTimer.json"), level->VipCustomerWaitingTime())
            << level->SceneName();
    }
    // The length of a toilet use is a constant in the code while the range is content, so changing
    // one means changing the other.
    EXPECT_EQ(range("prefabs/UI/InteractionTimer.json"), Customer::kInteractionTime);
}

TEST_F(LevelViews, AWrongToiletBlinksTheCustomerRedThenLetsItGoToBeSelectedAgain) {
    ASSERT_TRUE(StartFresh("Level1"));
    // A woman and a man wait; one of the bought toilets refuses one of them.
    for (auto* toilet : Engine::Runtime::FindObjectsOfType<Model::Toilets::Toilet>())
        if (toilet->Name() == "Urinal") {
            // Unlocked and bought directly on the toilet, with no purchase request sent through
            // the broker.
            toilet->Unlock();
            toilet->Purchase();
        }
    // The two share type and need and differ in sex, so a toilet meant for one sex has to refuse
    // one of them.
    std::vector<Customer*> waiting = {
        MakeCustomer("prefabs/Customers/FemaleCommon.json", Customer::ECustomerType::Common, Need::Pee),
        MakeCustomer("prefabs/Customers/MaleCommon.json", Customer::ECustomerType::Common, Need::Pee)};
    ASSERT_TRUE(UpdateUntil(
        [&] { return waiting[0]->IsWaitingInQueue().Value() && waiting[1]->IsWaitingInQueue().Value(); },
        60 * kFramesPerSecond));
    Customer* customer = nullptr;
    Model::Toilets::Toilet* refusing = nullptr;
    // Keeps the first refusing pair it meets; once refusing is set, later matches cannot replace
    // it. The test names neither the toilet nor the customer it ends up with.
    for (auto* toilet : Engine::Runtime::FindObjectsOfType<Model::Toilets::Toilet>())
        for (Customer* c : waiting)
            if (!refusing && toilet->IsPurchased().Value() && !toilet->InteractionWithActorAllowed(c)) {
                refusing = toilet;
                customer = c;
            }
    ASSERT_NE(refusing, nullptr);
    auto* selection = Engine::Runtime::FindObjectOfType<Model::Mechanics::Selecting::SelectionManager>();
    // This is the same material OutlineWidth reads, so colour and width below describe one
    // outline.
    auto* body = Child(customer->gameObject(), "Body")->GetComponent<Engine::Renderer>()->Materials()[0];

    customer->Select();
    EXPECT_FLOAT_EQ(OutlineWidth(customer), 2.f);
    refusing->Select();
    // No frame has run since the toilet was selected, so the verdict must be there at once, ahead
    // of the blinking.
    EXPECT_FALSE(customer->IsRightSelection().Value());
    Tick(48); // 0.8 s: the first blink, back to red
    EXPECT_GT(body->GetColor("_OutlineColor").x, 0.5f) << "red";
    EXPECT_LT(body->GetColor("_OutlineColor").y, 0.5f);
    EXPECT_TRUE(customer->IsSelected().Value()) << "still selected while it blinks";
    // Brings the time since the wrong choice to 1.8 s, by which point the blinking must be over
    // and the customer released.
    Tick(kFramesPerSecond);
    EXPECT_FALSE(customer->IsSelected().Value());
    EXPECT_EQ(selection->SelectedActor(), nullptr) << "let go through its own UnSelect";
    // The outline is back at its resting width, 0.6 against the 2 of a selected customer, and its
    // colour has zero alpha.
    EXPECT_FLOAT_EQ(OutlineWidth(customer), 0.6f);
    EXPECT_EQ(body->GetColor("_OutlineColor").w, 0.f);

    // Selecting the same customer again shows that the refusal left nothing behind that blocks a
    // new choice.
    customer->Select();
    EXPECT_EQ(selection->SelectedActor(), customer);
    EXPECT_FLOAT_EQ(OutlineWidth(customer), 2.f) << "shown selected again";
}

TEST_F(LevelViews, ACustomersAnimatorFollowsItsVisitAndTheToiletsItsUse) {
    ASSERT_TRUE(StartFresh("Level1"));
    Customer* customer =
        MakeCustomer("prefabs/Customers/MaleCommon.json", Customer::ECustomerType::Common, Need::Vomit);
    auto* animator = customer->gameObject().GetComponent<Engine::Animator>();
    Tick(2);
    EXPECT_EQ(animator->CurrentState(), "Walk Vomit");
    ASSERT_TRUE(UpdateUntil([&] { return customer->IsWaitingInQueue().Value(); }, 60 * kFramesPerSecond));
    // The customer's state is read first and the animator's a frame later, which gives the
    // animator time to follow. The same step comes before the later animator checks.
    Tick(1);
    EXPECT_EQ(animator->CurrentState(), "Wait Vomit");

    Model::Toilets::Toilet* admitting = nullptr;
    // The first toilet that admits this customer will do, so the test does not depend on a
    // toilet's name.
    for (auto* toilet : Engine::Runtime::FindObjectsOfType<Model::Toilets::Toilet>())
        if (!admitting && toilet->InteractionWithActorAllowed(customer)) admitting = toilet;
    ASSERT_NE(admitting, nullptr);
    auto* toiletAnimator = admitting->gameObject().GetComponent<Engine::Animator>();
    customer->Select();
    // The order matters: the customer is selected first, so that selecting the toilet pairs the
    // two.
    admitting->Select();
    Tick(1);
    EXPECT_EQ(animator->CurrentState(), "Walk Vomit");
    // The toilet shows Right while its customer is on the way, Occupied during the use and Idle
    // once the customer leaves.
    EXPECT_EQ(toiletAnimator->CurrentState(), "Right");
    ASSERT_TRUE(UpdateUntil([&] { return customer->IsInteracting().Value(); }, 60 * kFramesPerSecond));
    Tick(1);
    EXPECT_EQ(animator->CurrentState(), "Use Vomit");
    EXPECT_EQ(toiletAnimator->CurrentState(), "Occupied");
    EXPECT_NE(Ring(customer, "Interaction Timer"), nullptr);
    // The limit has to stay above Customer::kInteractionTime, or the wait would give up before the
    // use is finished.
    ASSERT_TRUE(UpdateUntil([&] { return customer->CurrentState() == Customer::State::WalkingToExit; },
                            10 * kFramesPerSecond));
    Tick(1);
    // The need is part of the state name up to the end of the use; on the way out the walk no
    // longer carries it.
    EXPECT_EQ(animator->CurrentState(), "Walk Out");
    EXPECT_EQ(toiletAnimator->CurrentState(), "Idle");

    // Paid at the exit and removed, it takes both its rings with it.
    Engine::Ref<Engine::GameObject> gone(&customer->gameObject());
    // The reference turns false once the object is destroyed, so the wait ends when it is empty.
    // From then on customer dangles and must not be used.
    ASSERT_TRUE(UpdateUntil([&] { return !gone; }, 60 * kFramesPerSecond));
    Tick(1);
    std::vector<std::string> canvas;
    for (Engine::Transform* ui : Canvas()->transform().Children())
        canvas.push_back(ui->gameObject().Name());
    // The whole list of names is compared, so whatever a customer leaves on the canvas is reported
    // by name. This relies on StartFresh having switched the spawner off, as another customer
    // would bring timers of its own.
    EXPECT_EQ(canvas, std::vector<std::string>{"Balance"});
    EXPECT_TRUE(NothingLogged(Engine::LogLevel::Error));
}

TEST_F(LevelViews, DirtyPlacesSayDirtyAndTheCleanersAnimatorFollowsItsState) {
    ASSERT_TRUE(StartFresh("Level1"));
    auto* toilet = Engine::Runtime::FindObjectOfType<Model::Toilets::Toilet>();
    ASSERT_NE(toilet, nullptr);
    Engine::GameObject* dirt = Child(toilet->gameObject(), "Dirt Indicator");
    ASSERT_NE(dirt, nullptr);
    EXPECT_FALSE(dirt->ActiveInHierarchy());
    toilet->MakeDirty();
    // No frame runs between the change and the check, so the indicator has to react to the change
    // itself and not to an update.
    EXPECT_TRUE(dirt->ActiveInHierarchy());
    EXPECT_EQ(dirt->GetComponent<Engine::TextMesh>()->GetText(), "Dirty!");
    toilet->MakeClean();
    EXPECT_FALSE(dirt->ActiveInHierarchy());

    auto* cleaner = Engine::Runtime::FindObjectOfType<Model::Actors::Cleaner>();
    ASSERT_NE(cleaner, nullptr);
    auto* animator = cleaner->gameObject().GetComponent<Engine::Animator>();
    // Needs no Tick of its own, because StartFresh has already run a frame.
    EXPECT_EQ(animator->CurrentState(), "Waiting");
    using CleanerState = Model::Actors::Cleaner::State;
    // Ends on Waiting, so that the way back from cleaning is covered as well as the start.
    for (auto [state, shown] :
         {std::pair{CleanerState::Walking, "Walking"}, std::pair{CleanerState::Interacting, "Cleaning"},
          std::pair{CleanerState::Waiting, "Waiting"}}) {
        // The state is written directly, so the cleaner need not be bought or sent to a dirty
        // place to show each animation.
        cleaner->CleanerState().Value(state);
        Tick(1);
        EXPECT_EQ(animator->CurrentState(), shown);
    }
}
