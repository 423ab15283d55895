/*
 * Exercises the temporary folders through their lifetimes. Each test opens an inner scope, checks
 * the folder's effect inside it, and checks after the scope that the directory, content root or
 * data path is as it should be.
 */
#include "support/TempFolder.h"
#include "support/TempContent.h"
#include "support/TempDataFolder.h"

#include <engine/content/Assets.h>
#include <engine/core/Application.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace fs = std::filesystem;
using TestSupport::TempContent;
using TestSupport::TempDataFolder;
using TestSupport::TempFolder;

TEST(TempFolder, IsFreshAndOfItsOwnAndGoesWithEverythingInIt) {
    // Declared outside the scope so that the path is still known once the folder is gone.
    fs::path kept;
    {
        TempFolder folder;
        TempFolder other;
        kept = folder.Path();
        EXPECT_NE(folder.Path(), other.Path());
        ASSERT_TRUE(fs::is_directory(folder.Path()));
        EXPECT_TRUE(fs::is_empty(folder.Path()));

        folder.Write("a/b/c.json", "{}");
        EXPECT_TRUE(folder.Exists("a/b/c.json"));
        EXPECT_EQ(folder.Read("a/b/c.json"), "{}");
        EXPECT_EQ(folder.Read("missing.json"), "");
        folder.Remove("a/b/c.json");
        EXPECT_FALSE(folder.Exists("a/b/c.json"));
        // Leaves a file behind, so the destructor has a tree that isn't empty to delete.
        folder.Write("a/d.json", "[]");
    }
    EXPECT_FALSE(fs::exists(kept));
}

TEST(TempFolder, AContentFolderIsTheContentRootWhileItLivesAndMayStartAsACopy) {
    const fs::path before = Engine::Assets::ContentRoot();
    TempFolder fixture;
    fixture.Write("settings/A.json", R"({"a": 1})");
    {
        TempContent content(fixture.Path());
        EXPECT_EQ(Engine::Assets::ContentRoot(), content.Path());
        EXPECT_EQ(content.Read("settings/A.json"), R"({"a": 1})");
        // Changing the copy must leave the source folder as it was.
        content.Write("settings/A.json", "{}");
        EXPECT_EQ(fixture.Read("settings/A.json"), R"({"a": 1})") << "the copy is the test's own";
    }
    EXPECT_EQ(Engine::Assets::ContentRoot(), before);
}

TEST(TempFolder, ADataFolderIsTheDataFolderWhileItLives) {
    TempFolder xdg;
    const char* previous = std::getenv("XDG_DATA_HOME");
    // Copied into a string because setenv may invalidate the pointer that getenv returned.
    const std::optional<std::string> saved = previous ? std::optional<std::string>(previous) : std::nullopt;
    ::setenv("XDG_DATA_HOME", xdg.Path().c_str(), 1);
    {
        TempDataFolder data;
        EXPECT_EQ(Engine::Application::PersistentDataPath(), data.Path());
    }
    // With the override gone, the default path follows XDG_DATA_HOME, which points at a temporary
    // folder here so that the expected value is known.
    EXPECT_EQ(Engine::Application::PersistentDataPath(), xdg.Path() / "comfort-station");
    // A variable that was unset before is removed again, since an empty value is not the same as
    // none.
    if (saved)
        ::setenv("XDG_DATA_HOME", saved->c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
    Engine::Application::Reset();
}
