// Reading files and replacing them whole: what is missing, what may not be read, and a replace
// that leaves nothing half-written behind.
#include "support/TempFolder.h"

#include <engine/content/Files.h>
#include <engine/core/Exceptions.h>
#include <gtest/gtest.h>

#include <filesystem>

using namespace Engine;

namespace {
class Files : public ::testing::Test {
protected:
    TestSupport::TempFolder _folder;
};
} // namespace

TEST_F(Files, AMissingFileIsMissingAndAFolderIsNoSave) {
    EXPECT_EQ(TryReadTextFile(_folder.File("none.json"), FileKind::Save).status,
              FileReadResult::Status::Missing);
    // A replay comes from someone else just as a save may: only a regular file is read.
    for (FileKind kind : {FileKind::Save, FileKind::Replay}) {
        FileReadResult folder = TryReadTextFile(_folder.Path(), kind);
        EXPECT_EQ(folder.status, FileReadResult::Status::Failed) << ToString(kind);
        EXPECT_EQ(folder.reason, "not a regular file") << ToString(kind);
    }
    try {
        ReadTextFile(_folder.File("none.json"), FileKind::Scene, "scenes/none.json");
        ADD_FAILURE() << "read";
    } catch (const ContentException& e) {
        EXPECT_STREQ(e.what(), "scenes/none.json: cannot open file");
    }
}

TEST_F(Files, AReplacedFileHoldsTheNewTextAndNoTemporaryStays) {
    const auto target = _folder.File("save.json");
    _folder.Write("save.json", "old");
    FileReplaceResult r = ReplaceFile(target, "new text");
    EXPECT_TRUE(r.replaced) << r.step << ": " << r.reason;
    EXPECT_EQ(ReadTextFile(target, FileKind::Save), "new text");
    EXPECT_FALSE(std::filesystem::exists(_folder.File("save.json.tmp")));

    FileReplaceResult failed = ReplaceFile(_folder.File("no-such-folder/save.json"), "x");
    EXPECT_FALSE(failed.replaced);
    EXPECT_NE(failed.step.find("cannot create"), std::string::npos) << failed.step;
    EXPECT_FALSE(failed.reason.empty());
}
