// The services a build starts with: the offline back-ends, and the developer key only when it is
// one the attribution service could have issued.
#include "support/RuntimeFixture.h"

#include "Bootstrappers/AttributionKey.h"
#include "Bootstrappers/Bootstrapper.h"
#include "Bootstrappers/OfflineAttributionService.h"
#include "Bootstrappers/OfflineSocialService.h"
#include "Bootstrappers/StartupServices.h"

#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Runtime.h>
#include <engine/core/SystemInfo.h>
#include <engine/flow/Time.h>

#include <string>
#include <vector>

namespace {

using Bootstrappers::AttributionKey;
using Bootstrappers::StartupServices;

class StartupServicesTest : public TestSupport::RuntimeFixture {};

TEST_F(StartupServicesTest, TheBuildKeyDecidesWhatAttributionIsStartedWithAndWhatTheLogSays) {
    // One build key with its expected effects: the key that is kept, the line logged by SetUp, and
    // the start of the line logged when a bootstrapper initialises attribution.
    struct Case {
        std::string buildKey;
        std::string usedKey;
        Engine::LogLevel level; // of the line about the key, when there is one
        std::string keyLine;
        std::string initLine;
    };
    // Ten digits, six small and six capital letters make the required 22. The bad keys below vary
    // it: "abc" is too short, an added "G" makes 23, and the last two keep the length at 22 but
    // contain "!" or a space.
    const std::string good = "0123456789abcdefABCDEF";
    const std::string offlineBecauseBad =
        "is not 22 letters and digits: it is not used, and attribution runs offline";
    const std::vector<Case> cases = {
        {"", "", Engine::LogLevel::Info,
         "This build has no attribution developer key: attribution runs offline",
         "Initialize without a developer key, no app id"},
        {good, good, Engine::LogLevel::Info, "",
         "Initialize with the developer key ending in 'CDEF', no app id"},
        {"abc", "", Engine::LogLevel::Warning, offlineBecauseBad, "Initialize without a developer key"},
        {good + "G", "", Engine::LogLevel::Warning, offlineBecauseBad, "Initialize without a developer key"},
        {good.substr(1) + "!", "", Engine::LogLevel::Warning, offlineBecauseBad,
         "Initialize without a developer key"},
        {" " + good.substr(1), "", Engine::LogLevel::Warning, offlineBecauseBad,
         "Initialize without a developer key"},
    };
    DataFolder();
    for (const Case& c : cases) {
        SCOPED_TRACE("key '" + c.buildKey + "'");
        // Each case starts from a reset runtime and an empty log, so a line from an earlier case
        // cannot satisfy this one.
        Engine::Runtime::Reset();
        ClearLog();
        StartupServices::SetUp(c.buildKey);
        // The offline back-ends are expected in every case, the well-formed key included. The cast
        // gives null for any other type of service.
        EXPECT_NE(dynamic_cast<Bootstrappers::OfflineAttributionService*>(&StartupServices::Attribution()),
                  nullptr);
        EXPECT_NE(dynamic_cast<Bootstrappers::OfflineSocialService*>(&StartupServices::Social()), nullptr);
        EXPECT_EQ(StartupServices::DeveloperKey(), c.usedKey);
        // Only the well-formed key has no line of its own, and for it SetUp must log nothing at
        // all, at any level.
        if (c.keyLine.empty()) {
            EXPECT_EQ(Logs().Entries().size(), 0u);
        } else {
            EXPECT_TRUE(Logged(c.level, c.keyLine));
        }
        // An absent key is a normal build and a good key is fine, so neither may warn; only a
        // malformed key does.
        if (c.level == Engine::LogLevel::Info) {
            EXPECT_TRUE(NothingLogged(Engine::LogLevel::Warning));
        }

        Engine::GameObject::Create("Bootstrapper")->AddComponent<Bootstrappers::Bootstrapper>();
        EXPECT_TRUE(Logged(Engine::LogLevel::Info, "[Attribution] " + c.initLine));
        // The first 18 of the 22 characters are everything except the four-character ending that
        // the log may quote. They must not appear in any info line.
        EXPECT_FALSE(Logs().Contains(Engine::LogLevel::Info, good.substr(0, 18)));
    }
}

TEST_F(StartupServicesTest, OfflineTheServicesLogWhatTheyAreAskedAndTheSocialNetworkStartsAtOnce) {
    DataFolder();
    StartupServices::SetUp("");
    // Drops the line SetUp writes about the absent key, so that only what the bootstrapper causes
    // is compared.
    ClearLog();
    Engine::GameObject::Create("Bootstrapper")->AddComponent<Bootstrappers::Bootstrapper>();
    std::vector<std::string> lines = Logs().Messages(Engine::LogLevel::Info);
    const std::vector<std::string> expected = {
        "[Attribution] Debug logging off",
        "[Attribution] Initialize without a developer key, no app id, with a receiver of conversion data",
        "[Attribution] Customer user id " + Engine::SystemInfo::DeviceUniqueIdentifier(),
        "[Attribution] Start: offline, nothing is sent",
        "[Social] Initialize: offline",
        "[Social] ActivateApp",
    };
    // ActivateApp is already in the list though no tick has run: offline, the social network
    // finishes its start during the bootstrapper's creation.
    EXPECT_EQ(lines, expected);
    // Equal totals mean that there is nothing at other levels, such as a warning, beside the
    // expected info lines.
    EXPECT_EQ(Logs().Entries().size(), expected.size());
    EXPECT_TRUE(StartupServices::Social().IsInitialized());
    StartupServices::Attribution().WriteLog("tag", "text");
    EXPECT_TRUE(Logged(Engine::LogLevel::Info, "[Attribution] tag: text"));
    EXPECT_EQ(Engine::Time::TimeScale(), 1.f);
}

TEST_F(StartupServicesTest, TheBuildsKeyArrivesAsAnyTextInHexAndOnlyLettersAndDigitsMakeAKey) {
    EXPECT_EQ(AttributionKey::FromHex(""), "");
    EXPECT_EQ(AttributionKey::FromHex("4142"), "AB");
    // Decoding accepts any characters, here a quote, a backslash, a semicolon and a space; judging
    // them is left to IsWellFormed.
    EXPECT_EQ(AttributionKey::FromHex("225c3b20"), "\"\\; ");
    // "41" gives "A", and the pair "g2", which is not hexadecimal, adds nothing.
    EXPECT_EQ(AttributionKey::FromHex("41g2"), "A");
    // A digit left over without a partner is dropped.
    EXPECT_EQ(AttributionKey::FromHex("414"), "A");
    EXPECT_TRUE(AttributionKey::IsWellFormed("0123456789abcdefABCDEF"));
    // One character short, at 21. The two keys after it have the full 22 and fail on their last
    // character alone.
    EXPECT_FALSE(AttributionKey::IsWellFormed("0123456789abcdefABCDE"));
    EXPECT_FALSE(AttributionKey::IsWellFormed("0123456789abcdefABCDE_"));
    // A byte outside ASCII, which is negative where char is signed, must be refused like any other
    // non-letter.
    EXPECT_FALSE(AttributionKey::IsWellFormed("0123456789abcdefABCDE\xc3"));
}

} // namespace
