// Reading files from outside and replacing them whole: what is missing, what may not be read
// (whatever a player or a mod put at the name), and replaces that leave nothing half-written
// behind, also with two writers at once.
#include "support/TempFolder.h"

#include <engine/content/Files.h>
#include <engine/core/Exceptions.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Engine;
namespace fs = std::filesystem;

namespace {
// The test framework builds a new fixture object per test, so each test works in its own folder.
class Files : public ::testing::Test {
protected:
    TestSupport::TempFolder _folder;
};

using Status = FileReadResult::Status;

// One table row: how to set up the path, and what reading it as a save and as a scene must report.
struct HostileFile {
    const char* what;
    std::function<void(const TestSupport::TempFolder&, const fs::path&)> make;
    Status asSave;
    Status asScene;
    const char* saveReason; // the start of the reason a save read gives; "" when read
};

// Read at start-up, so these stay the default caps even while a test has others in force.
const uint64_t kSaveCap = LimitsOf(FileKind::Save).maxBytes;
const uint64_t kSceneCap = LimitsOf(FileKind::Scene).maxBytes;

void Sparse(const fs::path& at, uint64_t bytes) {
    { std::ofstream(at).put('['); }
    // Needs the file created above. Where the file system supports holes, the added range takes
    // little disk space and reads as zeros.
    fs::resize_file(at, bytes);
}
} // namespace

// Each row is read as both kinds because they differ: a scene may come through a link to a good
// file and may exceed the save cap, while a save may do neither.
TEST_F(Files, EachKindReadsOnlyRegularFilesWithinItsCapAndSavesNeverThroughALink) {
    const HostileFile cases[] = {
        {"nothing", [](auto&, auto&) {}, Status::Missing, Status::Missing, ""},
        {"a folder", [](auto&, auto& at) { fs::create_directory(at); }, Status::Failed, Status::Failed,
         "a folder, not a file"},
        // A pipe with no writer would block a plain open forever.
        {"a pipe", [](auto&, auto& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0); }, Status::Failed,
         Status::Failed, "not a regular file"},
        {"a link to the zero device", [](auto&, auto& at) { fs::create_symlink("/dev/zero", at); },
         Status::Failed, Status::Failed, "a symbolic link"},
        {"a link to a good file",
         [](auto& folder, auto& at) {
             // The link's target is readable, so the refusal of the save can only be due to the
             // link itself.
             folder.Write("real.json", "{}");
             fs::create_symlink(folder.File("real.json"), at);
         },
         Status::Failed, Status::Read, "a symbolic link"},
        {"a file one byte over the save cap", [](auto&, auto& at) { Sparse(at, kSaveCap + 1); },
         Status::TooLarge, Status::Read, "larger than"},
        {"a file one byte over the content cap", [](auto&, auto& at) { Sparse(at, kSceneCap + 1); },
         Status::TooLarge, Status::TooLarge, "larger than"},
        {"a file at the save cap", [](auto&, auto& at) { Sparse(at, kSaveCap); }, Status::Read, Status::Read,
         ""},
    };
    int n = 0;
    for (const HostileFile& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path at = _folder.File("case" + std::to_string(n++) + ".json");
        // An ASSERT inside make leaves only that lambda, so the reads below run even if the set-up
        // failed.
        c.make(_folder, at);
        FileReadResult save = TryReadTextFile(at, FileKind::Save);
        EXPECT_EQ(save.status, c.asSave);
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test. An empty expected reason matches anything.
        EXPECT_EQ(save.reason.rfind(c.saveReason, 0), 0u) << save.reason;
        EXPECT_EQ(TryReadTextFile(at, FileKind::Scene).status, c.asScene);
        // The one row read as a save sits exactly at the cap, so its full length shows that
        // nothing was cut off.
        if (c.asSave == Status::Read) {
            EXPECT_EQ(save.text.size(), kSaveCap);
        }
    }
    // The /dev/zero link as content: refused by its type, not read until memory runs out.
    fs::create_symlink("/dev/zero", _folder.File("zero.json"));
    // The table checks only the status of scene reads; here the reason shows that the link was
    // followed and its target judged.
    EXPECT_EQ(TryReadTextFile(_folder.File("zero.json"), FileKind::Scene).reason, "not a regular file");
}

TEST_F(Files, ARaisedContentCapAdmitsLargerContentButNoLargerSave) {
    Sparse(_folder.File("big.json"), kSceneCap + 1);
    const ContentCaps defaults = ContentCapsInForce();
    // Only the byte cap is raised, by the one byte the file needs; the object limit keeps its
    // default.
    ContentCapsInForce({kSceneCap + 1, defaults.maxObjectsPerLoad});
    const Status scene = TryReadTextFile(_folder.File("big.json"), FileKind::Scene).status;
    const uint64_t saveCap = LimitsOf(FileKind::Save).maxBytes;
    // Put back before the checks, as the caps are shared state that later tests would otherwise
    // inherit.
    ContentCapsInForce(defaults);
    EXPECT_EQ(scene, Status::Read);
    EXPECT_EQ(saveCap, kSaveCap);
    // The same file is refused again, so the outcome follows the cap in force at the time of the
    // read.
    EXPECT_EQ(TryReadTextFile(_folder.File("big.json"), FileKind::Scene).status, Status::TooLarge);
}

TEST_F(Files, AMissingContentFileIsAnErrorNamingIt) {
    try {
        ReadTextFile(_folder.File("none.json"), FileKind::Scene, "scenes/none.json");
        ADD_FAILURE() << "read";
    } catch (const ContentException& e) {
        // The message uses the name passed as third argument, not the path on disk, which lies in
        // a temporary folder.
        EXPECT_STREQ(e.what(), "scenes/none.json: cannot open file");
    }
}

TEST_F(Files, AReplacedFileHoldsTheNewTextAndNoTemporaryStays) {
    const auto target = _folder.File("save.json");
    _folder.Write("save.json", "old");
    FileReplaceResult r = ReplaceFile(target, "new text");
    EXPECT_TRUE(r.replaced) << r.step << ": " << r.reason;
    EXPECT_EQ(ReadTextFile(target, FileKind::Save), "new text");
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(_folder.Path()))
        names.push_back(e.path().filename());
    // Comparing the whole listing catches a leftover under any name, not just a known temporary
    // one.
    EXPECT_EQ(names, std::vector<std::string>{"save.json"});

    FileReplaceResult failed = ReplaceFile(_folder.File("no-such-folder/save.json"), "x");
    EXPECT_FALSE(failed.replaced);
    // The result reports the rename separately from overall success; here the failure comes before
    // it.
    EXPECT_FALSE(failed.renamed);
    EXPECT_NE(failed.step.find("cannot create"), std::string::npos) << failed.step;
    EXPECT_FALSE(failed.reason.empty());
}

TEST_F(Files, AReplaceNeverWritesThroughALinkPlacedBesideTheTarget) {
    // The old fixed temporary name, pointing outside the folder: nothing may reach the outside file.
    TestSupport::TempFolder outside;
    outside.Write("victim.txt", "keep me");
    fs::create_symlink(outside.File("victim.txt"), _folder.File("save.json.tmp"));
    ASSERT_TRUE(ReplaceFile(_folder.File("save.json"), "new").replaced);
    // Had the replace opened the planted name for writing, the text would have landed in this
    // file.
    EXPECT_EQ(outside.Read("victim.txt"), "keep me");
    EXPECT_EQ(_folder.Read("save.json"), "new");
    // The link is still there too, so the replace neither used nor removed that name.
    EXPECT_TRUE(fs::is_symlink(_folder.File("save.json.tmp")));
}

TEST_F(Files, TwoProcessesReplacingOneFileLeaveOneWholeTextAndNoTemporary) {
    const auto target = _folder.File("save.json");
    // Lengths and letters both differ, so a mixed or shortened text equals neither.
    const std::string texts[] = {std::string(20000, 'a'), std::string(30000, 'b')};
    pid_t children[2];
    for (int i = 0; i < 2; ++i) {
        children[i] = ::fork();
        ASSERT_GE(children[i], 0);
        // The child must end with _exit: returning would run the remaining tests a second time and
        // destroy the fixture's folder while the other process still writes there.
        if (children[i] == 0) {
            // Each replace stands left of the &&, so it still runs after an earlier failure, and
            // one failure is enough to turn the exit code to 1.
            bool ok = true;
            // Many rounds make it likely that the two writers overlap.
            for (int k = 0; k < 200; ++k)
                ok = ReplaceFile(target, texts[i]).replaced && ok;
            ::_exit(ok ? 0 : 1);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        // Both children are awaited before the folder is read, so no replace is still under way.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // The exit code means something only if the child ended normally and not by a signal.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const std::string left = _folder.Read("save.json");
    // Either writer may finish last, so both texts are accepted.
    EXPECT_TRUE(left == texts[0] || left == texts[1]) << left.size() << " bytes";
    size_t files = 0;
    for (const auto& e : fs::directory_iterator(_folder.Path()))
        files += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1u);
}

TEST_F(Files, OnlyTheReplaceTemporariesNamesAreRecognised) {
    // Twelve characters follow the .tmp- mark here. The refused names lack the mark or the suffix,
    // contain a Z, have thirteen characters, or have nothing before the mark.
    EXPECT_TRUE(IsReplaceTemporary("gameSave.json.tmp-0123456789ab"));
    for (const char* name : {"gameSave.json", "gameSave.json.tmp", "gameSave.json.tmp-0123456789aZ",
                             "gameSave.json.tmp-0123456789abc", ".tmp-0123456789ab"})
        EXPECT_FALSE(IsReplaceTemporary(name)) << name;
}

TEST_F(Files, AReplayOrASoundIsReadOnlyFromARegularFile) {
    // Handed over by someone else, like a save: a folder or a pipe is never opened.
    for (FileKind kind : {FileKind::Replay, FileKind::Sound}) {
        FileReadResult folder = TryReadTextFile(_folder.Path(), kind);
        EXPECT_EQ(folder.status, FileReadResult::Status::Failed) << ToString(kind);
    }
    _folder.Write("bug.json", "{}");
    // A regular file of the same kind is read, so the folder was refused for what it is and not
    // for its kind.
    EXPECT_EQ(TryReadTextFile(_folder.File("bug.json"), FileKind::Replay).text, "{}");
}
