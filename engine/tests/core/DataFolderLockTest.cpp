// One game per data folder: a second lock on a held folder is refused as in use, the folder is
// free again once the holder lets go, and temporaries a killed writer left are cleared.
#include "support/TempFolder.h"

#include <engine/core/DataFolderLock.h>
#include <gtest/gtest.h>

#include <filesystem>

using Engine::DataFolderLock;

TEST(DataFolderLock, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
    TestSupport::TempFolder folder;
    {
        auto first = DataFolderLock::Acquire(folder.Path());
        ASSERT_TRUE(first.lock) << first.reason;
        auto second = DataFolderLock::Acquire(folder.Path());
        EXPECT_FALSE(second.lock);
        EXPECT_TRUE(second.inUse);
        EXPECT_EQ(second.reason, "in use by another running game");
    }
    EXPECT_TRUE(DataFolderLock::Acquire(folder.Path()).lock);
    // No lock file: the folder holds what it held.
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST(DataFolderLock, AFolderThatIsNotThereOrNotAFolderCannotBeLocked) {
    TestSupport::TempFolder folder;
    folder.Write("file", "x");
    for (const char* name : {"missing", "file"}) {
        auto r = DataFolderLock::Acquire(folder.File(name));
        EXPECT_FALSE(r.lock) << name;
        EXPECT_FALSE(r.inUse) << name;
        EXPECT_FALSE(r.reason.empty()) << name;
    }
}

TEST(DataFolderLock, TakingTheLockClearsTemporariesOfUnfinishedWritesOnly) {
    TestSupport::TempFolder folder;
    folder.Write("gameSave.json", "{}");
    folder.Write("gameSave.json.tmp-0123456789ab", "{\"half");
    folder.Write("gameSave.json.tmp", "not ours");
    ASSERT_TRUE(DataFolderLock::Acquire(folder.Path()).lock);
    EXPECT_FALSE(folder.Exists("gameSave.json.tmp-0123456789ab"));
    EXPECT_EQ(folder.Read("gameSave.json"), "{}");
    EXPECT_EQ(folder.Read("gameSave.json.tmp"), "not ours");
}
