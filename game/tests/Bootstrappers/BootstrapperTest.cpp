// The start-up services: what the bootstrapper asks of each when it is created, what it does
// with their answers, and that their answers reach nothing once its scene is gone.
#include "Fixtures/FakeStartupServices.h"
#include "support/RuntimeFixture.h"

#include "Bootstrappers/Bootstrapper.h"
#include "CompositionRoot/ComponentTypes.h"

#include <engine/content/SceneManager.h>
#include <engine/core/Application.h>
#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Runtime.h>
#include <engine/core/SystemInfo.h>
#include <engine/flow/Time.h>

#include <functional>
#include <string>
#include <vector>

namespace StartupTest {
namespace {

using Bootstrappers::Bootstrapper;

// Tests here make the fake services first and the bootstrapper second, because the bootstrapper
// calls the services while it is being created. The fakes write each call to a journal as text,
// and answer only when the test tells them to.
class Startup : public TestSupport::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        DataFolder();
    }
    static Bootstrapper* Create() {
        // Adding the component is enough to set off the start-up calls: tests read the journal
        // straight afterwards, without a tick.
        return Engine::GameObject::Create("Bootstrapper")->AddComponent<Bootstrapper>();
    }
    // What the attribution is asked, in order, when a bootstrapper is created without a key.
    static Journal AttributionStart(const std::string& key = {}) {
        // The order of these lines counts, since journals are compared entry by entry. With the
        // default argument the second line reads "key= appId= with a receiver".
        return {"attribution.SetDebugLogging false",
                "attribution.Initialize key=" + key + " appId= with a receiver",
                "attribution.SetCustomerUserId " + Engine::SystemInfo::DeviceUniqueIdentifier(),
                "attribution.Start"};
    }
    // Takes the journal by value, so the caller's list stays as it was and the longer copy is
    // returned.
    static Journal Then(Journal journal, const std::vector<std::string>& more) {
        journal.insert(journal.end(), more.begin(), more.end());
        return journal;
    }
};

TEST_F(Startup, AtCreationAttributionStartsFirstThenTheSocialNetworkWhichHearsAnActivationOnceItIsUp) {
    FakeStartupServices services("0123456789abcdefABCDEF");
    Bootstrapper* bootstrapper = Create();
    // The social network has been asked to initialise but has not answered, so no activation may
    // appear yet.
    EXPECT_EQ(services.journal, Then(AttributionStart("0123456789abcdefABCDEF"), {"social.Initialize"}));
    EXPECT_EQ(services.attribution->receiver.Get(), bootstrapper);

    services.social->FinishInit(true);
    EXPECT_EQ(services.journal.back(), "social.ActivateApp");
    EXPECT_TRUE(NothingLogged(Engine::LogLevel::Warning));
}

TEST_F(Startup, ASocialNetworkThatFailsToStartIsOnlyLogged) {
    FakeStartupServices services;
    Create();
    services.social->FinishInit(false);
    // The journal has not grown since creation: after a failed start no activation is reported.
    EXPECT_EQ(services.journal, Then(AttributionStart(), {"social.Initialize"}));
    EXPECT_TRUE(Logged(Engine::LogLevel::Warning, "Failed to Initialize the Facebook SDK"));
}

TEST_F(Startup, ALaterBootstrapperFindsTheSocialNetworkUpAndReportsAnActivationAndTakesOverItsHideNotices) {
    FakeStartupServices services;
    Engine::GameObject* first = &Create()->gameObject();
    services.social->FinishInit(true);
    Engine::Destroy(first);
    // Lets the destruction take effect before the second bootstrapper is made.
    Tick(1);
    // Leaves only the second bootstrapper's calls to compare. The network is already up, so the
    // expected list has an activation where a first start has social.Initialize.
    services.journal.clear();

    Create();
    EXPECT_EQ(services.journal,
              Then(AttributionStart(), {"social.ActivateApp", "social.SetHideGameCallback"}));
    // The argument says whether the game is shown, so false hides it. The first bootstrapper is
    // gone, so a time scale of 0 proves that the second one now receives the notice.
    services.social->HideGame(false);
    EXPECT_EQ(Engine::Time::TimeScale(), 0.f);
}

TEST_F(Startup, HidingTheGameStandsGameTimeStillAndShowingItRunsAtOneWhateverRanBefore) {
    FakeStartupServices services;
    Create();
    services.social->FinishInit(true);
    // A scale other than 1, so that the last check can tell setting 1 from restoring the earlier
    // value: showing the game gives 1, not 0.5.
    Engine::Time::TimeScale(0.5f);
    services.social->HideGame(false);
    EXPECT_EQ(Engine::Time::TimeScale(), 0.f);
    const double before = Engine::Time::TotalTime();
    Tick(30);
    // Exact equality is right here: at scale 0 the 30 ticks add nothing to game time.
    EXPECT_EQ(Engine::Time::TotalTime(), before);
    services.social->HideGame(true);
    EXPECT_EQ(Engine::Time::TimeScale(), 1.f);
}

TEST_F(Startup, AShowWhileTheApplicationIsPausedLeavesGameTimeAloneUntilItResumes) {
    FakeStartupServices services;
    Create();
    services.social->FinishInit(true);
    services.social->HideGame(false);
    Engine::Application::SetPaused(true);
    // This show arrives during the pause. It is remembered, not applied: the scale stays 0 until
    // SetPaused(false) brings it to 1.
    services.social->HideGame(true);
    EXPECT_EQ(Engine::Time::TimeScale(), 0.f);
    Engine::Application::SetPaused(false);
    EXPECT_EQ(Engine::Time::TimeScale(), 1.f);

    // Hidden again before the resume: the earlier show is void and time stays still.
    Engine::Application::SetPaused(true);
    services.social->HideGame(true);
    services.social->HideGame(false);
    Engine::Application::SetPaused(false);
    EXPECT_EQ(Engine::Time::TimeScale(), 0.f);
}

TEST_F(Startup, ConversionDataIsLoggedAsReceivedAndEachAnswerGoesToTheServicesOwnLog) {
    // One answer of the attribution service: the receiver method to call, and the text that must
    // come back through WriteLog.
    struct Case {
        const char* name;
        std::function<void(Bootstrappers::IConversionDataReceiver&)> deliver;
        std::string line;
    };
    const std::string data = R"({"af_status":"Organic"})";
    const std::vector<Case> cases = {
        {"success", [&](auto& r) { r.OnConversionDataSuccess(data); }, "didReceiveConversionData " + data},
        {"failure", [](auto& r) { r.OnConversionDataFail("timeout"); },
         "didReceiveConversionDataWithError timeout"},
        {"app open", [&](auto& r) { r.OnAppOpenAttribution(data); }, "onAppOpenAttribution " + data},
        {"app open failure", [](auto& r) { r.OnAppOpenAttributionFailure("gone"); },
         "onAppOpenAttributionFailure gone"},
    };
    FakeStartupServices services;
    Create();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One bootstrapper serves all four cases, so both records are emptied to keep an earlier
        // answer from counting for a later one.
        services.journal.clear();
        ClearLog();
        c.deliver(*services.attribution->receiver.Get());
        EXPECT_EQ(services.journal, Journal{"attribution.WriteLog " + c.line});
        // Only the success answer is also written to the engine log. Comparing with this flag
        // checks that the two texts are there for success and absent for the other three.
        const bool success = std::string(c.name) == "success";
        EXPECT_EQ(Logs().Contains(Engine::LogLevel::Info, "onConversionDataSuccess"), success);
        EXPECT_EQ(Logs().Contains(Engine::LogLevel::Info, "conversionDataText:\n" + data), success);
    }
}

TEST_F(Startup, TheServicesAnswersReachNothingOnceTheBootstrappersSceneIsGone) {
    CompositionRoot::RegisterComponentTypes();
    // The bootstrapper belongs to a scene here, so that loading the next scene is what destroys
    // it.
    Content().Write("scenes/Start.scene.json",
                    R"({"objects": [{"name": "Boot", "components": [{"type": "Bootstrapper"}]}]})");
    Content().Write("scenes/Next.scene.json", R"({"objects": []})");
    // Must exist before the scene is loaded, because loading creates the bootstrapper, which calls
    // the services at once.
    FakeStartupServices services;
    ASSERT_TRUE(Engine::SceneManager::LoadScene("Start"));
    ASSERT_TRUE(services.attribution->receiver);
    ASSERT_TRUE(Engine::SceneManager::LoadScene("Next"));
    // The service holds a reference that turns false when the bootstrapper is destroyed, so it can
    // tell that nobody is left to answer.
    EXPECT_FALSE(services.attribution->receiver);
    services.journal.clear();
    ClearLog();

    // A late start and a hide notice, both after the bootstrapper is gone. A handler still
    // attached would journal an activation or set the time scale to 0.
    services.social->FinishInit(true);
    services.social->HideGame(false);
    EXPECT_EQ(Engine::Time::TimeScale(), 1.f);
    EXPECT_TRUE(services.journal.empty());
    EXPECT_TRUE(Logs().Entries().empty());
}

} // namespace
} // namespace StartupTest
