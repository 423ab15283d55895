/*
 * Checks how the device identifier is made, written to a file in the data folder and read back,
 * and what becomes of it when that file is damaged or cannot be read. Runtime::Reset plays the
 * part of a restart between two requests, and the log shows whether the file was accepted quietly
 * or with a warning.
 */
#include "support/RuntimeFixture.h"

#include <engine/core/Random.h>
#include <engine/core/Runtime.h>
#include <engine/core/SystemInfo.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

using Engine::SystemInfo;

namespace {

class DeviceIdentifier : public TestSupport::RuntimeFixture {
protected:
    // regex_match has to cover the whole string, so a 33rd digit or a trailing line break fails.
    static bool LooksLikeAnId(const std::string& id) {
        return std::regex_match(id, std::regex("[0-9a-f]{32}"));
    }
    std::string Kept() { return DataFolder().Read(SystemInfo::kDeviceIdFile); }
};

TEST_F(DeviceIdentifier, IsMadeOnceKeptInTheDataFolderAndReadBackAfterARestart) {
    DataFolder();
    const std::string id = SystemInfo::DeviceUniqueIdentifier();
    EXPECT_TRUE(LooksLikeAnId(id)) << id;
    EXPECT_EQ(Kept(), id + "\n");
    EXPECT_EQ(SystemInfo::DeviceUniqueIdentifier(), id);
    EXPECT_FALSE(DataFolder().Exists(std::string(SystemInfo::kDeviceIdFile) + ".tmp"));

    Engine::Runtime::Reset();
    EXPECT_EQ(SystemInfo::DeviceUniqueIdentifier(), id);
    EXPECT_TRUE(NothingLogged(Engine::LogLevel::Warning));

    // Another data folder is another install.
    TestSupport::TempDataFolder other;
    // No Reset comes between, so an identifier remembered for the first folder must not be given
    // out for this one.
    const std::string otherId = SystemInfo::DeviceUniqueIdentifier();
    EXPECT_TRUE(LooksLikeAnId(otherId));
    EXPECT_NE(otherId, id);
}

TEST_F(DeviceIdentifier, DoesNotDrawFromTheGamesRandomGenerator) {
    DataFolder();
    // Both runs start from seed 7: a single draw spent on the identifier would make the last line
    // see the second number of the sequence instead of the first.
    Engine::Random::Seed(7);
    const uint32_t expected = Engine::Random::Next();
    Engine::Random::Seed(7);
    SystemInfo::DeviceUniqueIdentifier();
    EXPECT_EQ(Engine::Random::Next(), expected);
}

TEST_F(DeviceIdentifier, ADamagedFileIsReplacedWithAWarning) {
    // Near misses count as damage too: upper case, a space in place of one digit, or two line
    // breaks where the file is written with one.
    const std::vector<std::string> damaged = {
        "",
        "not an id",
        "0123456789abcdef0123456789abcde",   // 31 digits
        "0123456789abcdef0123456789abcdef0", // 33 digits
        "0123456789ABCDEF0123456789ABCDEF",
        "0123456789abcdef 123456789abcdef",
        "0123456789abcdef0123456789abcdef\n\n",
    };
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text);
        // Without the Reset the identifier of the previous round could be answered from memory and
        // the new text never read. Clearing the log ties the warning to this round.
        Engine::Runtime::Reset();
        ClearLog();
        DataFolder().Write(SystemInfo::kDeviceIdFile, text);
        const std::string id = SystemInfo::DeviceUniqueIdentifier();
        EXPECT_TRUE(LooksLikeAnId(id));
        EXPECT_EQ(Kept(), id + "\n");
        EXPECT_TRUE(Logged(Engine::LogLevel::Warning, "holds no device identifier; a new one replaces it"));
    }
}

TEST_F(DeviceIdentifier, AnIdWrittenWithoutALineBreakIsKept) {
    const std::string id = "0123456789abcdef0123456789abcdef";
    DataFolder().Write(SystemInfo::kDeviceIdFile, id);
    EXPECT_EQ(SystemInfo::DeviceUniqueIdentifier(), id);
    // The file is accepted as it stands and not rewritten to add the line break.
    EXPECT_EQ(Kept(), id);
    EXPECT_TRUE(NothingLogged(Engine::LogLevel::Warning));
}

TEST_F(DeviceIdentifier, AFolderInThePlaceOfTheFileGivesAnIdForThisRunAndIsLeftAlone) {
    // The subfolder makes the directory non-empty, so finding it afterwards shows that nothing
    // cleared the place to write a file there.
    std::filesystem::create_directories(DataFolder().File(SystemInfo::kDeviceIdFile) / "inside");
    const std::string id = SystemInfo::DeviceUniqueIdentifier();
    EXPECT_TRUE(LooksLikeAnId(id));
    EXPECT_TRUE(std::filesystem::is_directory(DataFolder().File(SystemInfo::kDeviceIdFile) / "inside"));
    EXPECT_TRUE(Logged(Engine::LogLevel::Warning, "Cannot read the device identifier"));
    EXPECT_TRUE(Logged(Engine::LogLevel::Warning, "it lasts for this run only"));
    // Nothing on disk can be read back here, so the same answer has to come from memory.
    EXPECT_EQ(SystemInfo::DeviceUniqueIdentifier(), id);
}

} // namespace
