// Reading files and replacing them whole: what is missing, what may not be read, and a replace
// that leaves nothing half-written behind.
#include <engine/content/Files.h>
#include <engine/core/Exceptions.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace Engine;

namespace {
class Files : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = std::filesystem::temp_directory_path() / ("cs-files-test-" + std::to_string(::getpid()));
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(_dir, ec);
    }
    std::filesystem::path _dir;
};
} // namespace

TEST_F(Files, AMissingFileIsMissingAndAFolderIsNoSave) {
    EXPECT_EQ(TryReadTextFile(_dir / "none.json", FileKind::Save).status, FileReadResult::Status::Missing);
    FileReadResult folder = TryReadTextFile(_dir, FileKind::Save);
    EXPECT_EQ(folder.status, FileReadResult::Status::Failed);
    EXPECT_EQ(folder.reason, "not a regular file");
    try {
        ReadTextFile(_dir / "none.json", FileKind::Scene, "scenes/none.json");
        ADD_FAILURE() << "read";
    } catch (const ContentException& e) {
        EXPECT_STREQ(e.what(), "scenes/none.json: cannot open file");
    }
}

TEST_F(Files, AReplacedFileHoldsTheNewTextAndNoTemporaryStays) {
    const auto target = _dir / "save.json";
    std::ofstream(target) << "old";
    FileReplaceResult r = ReplaceFile(target, "new text");
    EXPECT_TRUE(r.replaced) << r.step << ": " << r.reason;
    EXPECT_EQ(ReadTextFile(target, FileKind::Save), "new text");
    EXPECT_FALSE(std::filesystem::exists(_dir / "save.json.tmp"));

    FileReplaceResult failed = ReplaceFile(_dir / "no-such-folder" / "save.json", "x");
    EXPECT_FALSE(failed.replaced);
    EXPECT_NE(failed.step.find("cannot create"), std::string::npos) << failed.step;
    EXPECT_FALSE(failed.reason.empty());
}
