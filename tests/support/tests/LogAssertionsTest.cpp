/*
 * Logs one warning and one error, then checks both the verdicts of the log assertions and the text
 * of a failed one.
 */
#include "support/LogAssertions.h"
#include "support/RuntimeFixture.h"

#include <engine/core/Log.h>

#include <string>

namespace {

using LogAssertions = TestSupport::RuntimeFixture;

TEST_F(LogAssertions, AFailedLookUpShowsEveryCapturedLine) {
    Engine::Log::Warning("first");
    Engine::Log::Error("second");
    // Part of the message is enough for a match.
    EXPECT_TRUE(Logged(Engine::LogLevel::Error, "sec"));
    EXPECT_TRUE(NothingLogged(Engine::LogLevel::Info));

    // "first" was logged as a warning, so looking for it among errors misses. The result is kept
    // in a variable so that its message can be examined without failing this test.
    const ::testing::AssertionResult missing = Logged(Engine::LogLevel::Error, "first");
    EXPECT_FALSE(missing);
    EXPECT_NE(std::string(missing.message()).find("[warning] first"), std::string::npos) << missing.message();
    EXPECT_NE(std::string(missing.message()).find("[error] second"), std::string::npos) << missing.message();
    EXPECT_FALSE(NothingLogged(Engine::LogLevel::Error));

    ClearLog();
    EXPECT_TRUE(NothingLogged(Engine::LogLevel::Error));
    EXPECT_EQ(TestSupport::Describe(Logs()), "  (nothing)\n");
}

} // namespace
