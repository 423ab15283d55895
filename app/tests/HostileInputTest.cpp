// The game run as a player would run it, as its own process, on files a player might edit, copy
// or have damaged: every case ends in a clear error line and its exit code, never an abort or a
// hang, and every byte of the player's data is still there afterwards.
#include "support/TempFolder.h"

#include <engine/content/Json.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {
namespace fs = std::filesystem;
using Engine::Json;

struct Outcome {
    int exitCode = -1; // -1: killed after the time limit
    std::string err;
    // Lines the player reads as errors: the log's and the runner's own.
    int ErrorLines() const {
        std::istringstream lines(err);
        int n = 0;
        for (std::string line; std::getline(lines, line);)
            n += line.rfind("[error]", 0) == 0 || line.rfind("comfort-station:", 0) == 0;
        return n;
    }
};

// Starts the game; `asUser` >= 0 runs it as that unprivileged user.
pid_t Start(const std::vector<std::string>& args, const fs::path& errFile, int asUser = -1,
            const fs::path& game = CS_EXECUTABLE) {
    pid_t pid = ::fork();
    if (pid != 0) return pid;
    int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, 0);
    ::dup2(null, 1);
    ::dup2(err, 2);
    if (asUser >= 0 && (::setgid(asUser) != 0 || ::setuid(asUser) != 0)) ::_exit(99);
    std::vector<char*> argv{const_cast<char*>(game.c_str())};
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(game.c_str(), argv.data());
    ::_exit(98);
}

// Waits for the game; a hang is killed after the limit and reads as exit code -1.
int Wait(pid_t pid, std::chrono::seconds limit = std::chrono::seconds(120)) {
    auto until = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > until) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every regular file's bytes, by name; what is not a regular file shows its kind.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(folder)) {
        std::string name = e.path().filename();
        if (e.is_symlink())
            files[name] = "<link to " + fs::read_symlink(e.path()).string() + ">";
        else if (e.is_regular_file())
            files[name] = ReadAll(e.path());
        else
            files[name] = e.is_directory() ? "<folder>" : "<special>";
    }
    return files;
}

// Public: the cases of the table arrange their files through it.
class HostileInput : public ::testing::Test {
public:
    HostileInput() {
        _content.CopyFrom(CS_CONTENT_DIR);
        fs::create_directory(_data.File("data"));
        _dataDir = _data.File("data");
    }

    std::vector<std::string> Args(double seconds = 3) const {
        return {
            "--headless", "--seconds",      std::to_string(seconds), "--content", _content.Path().string(),
            "--data-dir", _dataDir.string()};
    }
    Outcome Run(const std::vector<std::string>& args, int asUser = -1, const fs::path& game = CS_EXECUTABLE) {
        Outcome o;
        o.exitCode = Wait(Start(args, _data.File("stderr.txt"), asUser, game));
        o.err = ReadAll(_data.File("stderr.txt"));
        return o;
    }
    void EditContent(const std::string& file, const std::function<void(Json&)>& edit) {
        Json j = Json::parse(_content.Read(file));
        edit(j);
        _content.Write(file, j.dump());
    }
    void WriteData(const std::string& name, const std::string& text) const {
        std::ofstream(_dataDir / name, std::ios::binary) << text;
    }

    TestSupport::TempFolder _content, _data;
    fs::path _dataDir;
};

// The first component of the type in the scene's objects or their children.
Json* FindComponent(Json& objects, const std::string& type) {
    for (Json& o : objects) {
        if (o.contains("components"))
            for (Json& c : o["components"])
                if (c["type"] == type) return &c;
        if (o.contains("children"))
            if (Json* found = FindComponent(o["children"], type)) return found;
    }
    return nullptr;
}

Json& ComponentOf(Json& scene, const std::string& type) {
    if (Json* found = FindComponent(scene["objects"], type)) return *found;
    throw std::runtime_error("no " + type);
}

const std::string kDeep(10000, '[');

struct Case {
    const char* what;
    std::function<void(HostileInput&)> arrange;
    std::vector<std::string> extraArgs;
    int exitCode;
    const char* errorText;
    int errorLines;
    // Files of the data folder that are set aside: their bytes move to "<name>.corrupt".
    std::vector<std::string> setAside;
};

} // namespace

// Each case starts from the bundled content and an empty data folder.
TEST_F(HostileInput, EveryBadFileEndsInAClearErrorAndItsExitCodeAndKeepsThePlayersData) {
    const Case cases[] = {
        {"a bad option", [](auto&) {}, {"--seconds", "-1"}, 2, "--seconds", 1, {}},
        {"an empty data folder name",
         [](auto&) {},
         {"--data-dir", ""},
         2,
         "--data-dir needs a folder name",
         1,
         {}},
        {"a missing content folder",
         [](auto&) {},
         {"--content", "/nonexistent/content"},
         2,
         "is not a content folder",
         1,
         {}},
        {"a save nested 10,000 deep",
         [](auto& t) { t.WriteData("gameSave.json", kDeep); },
         {},
         0,
         "nested deeper than",
         1,
         {"gameSave.json"}},
        {"a level save nested 10,000 deep",
         [](auto& t) { t.WriteData("Level1_save.json", "{\"a\":" + kDeep); },
         {},
         0,
         "nested deeper than",
         1,
         {"Level1_save.json"}},
        {"a first scene nested 10,000 deep",
         [](auto& t) { t._content.Write("scenes/Bootstrap.scene.json", "{\"objects\": " + kDeep); },
         {},
         2,
         "nested deeper than",
         2,
         {}},
        {"a level whose template field is nested 10,000 deep",
         [](auto& t) {
             std::string scene = t._content.Read("scenes/Level1.scene.json");
             const std::string field = "\"type\": \"NavMeshSurface\",";
             ASSERT_NE(scene.find(field), std::string::npos);
             scene.insert(scene.find(field) + field.size(),
                          "\"extra\": " + kDeep + std::string(kDeep.size(), ']') + ",");
             t._content.Write("scenes/Level1.scene.json", scene);
         },
         // The loader's line and the level runner's: the game stays in the scene it was in.
         {},
         0,
         "nested deeper than",
         2,
         {}},
        {"a navigation surface far larger than the world",
         [](auto& t) {
             t.EditContent("scenes/Level1.scene.json", [](Json& s) {
                 ComponentOf(s, "NavMeshSurface")["size"] = {1e7, 1, 1e7};
             });
         },
         {},
         0,
         "NavMesh: building failed",
         1,
         {}},
        {"a navigation surface of no size",
         [](auto& t) {
             t.EditContent("scenes/Level1.scene.json", [](Json& s) {
                 ComponentOf(s, "NavMeshSurface")["size"] = {0, 0, 0};
             });
         },
         {},
         0,
         "has no floor",
         1,
         {}},
        {"a project context binding a service twice",
         [](auto& t) {
             t.EditContent("scenes/ProjectContext.json", [](Json& s) {
                 s["objects"][0]["components"].push_back({{"type", "MessageBrokerInstaller"}});
             });
         },
         {},
         2,
         "bound more than once",
         2,
         {}},
        {"a pipe as the game save",
         [](auto& t) { ASSERT_EQ(::mkfifo((t._dataDir / "gameSave.json").c_str(), 0644), 0); },
         {},
         2,
         "not a regular file",
         1,
         {}},
        {"a 2 MB save",
         [](auto& t) {
             t.WriteData("gameSave.json", "{\"currentLevelName\": \"" + std::string(2 << 20, 'x') + "\"}");
         },
         {},
         0,
         "larger than",
         1,
         {"gameSave.json"}},
        {"a folder as the game save",
         [](auto& t) { fs::create_directory(t._dataDir / "gameSave.json"); },
         {},
         2,
         "a folder, not a file",
         1,
         {}},
        {"a folder as the level save",
         [](auto& t) { fs::create_directory(t._dataDir / "Level1_save.json"); },
         {},
         2,
         "Level1_save.json cannot be opened",
         1,
         {}},
        {"a link as the game save",
         [](auto& t) {
             t._data.Write("elsewhere.json", R"({"currentLevelName": "Level2"})");
             fs::create_symlink(t._data.File("elsewhere.json"), t._dataDir / "gameSave.json");
         },
         {},
         2,
         "a symbolic link",
         1,
         {}},
        {"a link at the old temporary name",
         [](auto& t) {
             t._data.Write("victim.txt", "outside the data folder");
             fs::create_symlink(t._data.File("victim.txt"), t._dataDir / "gameSave.json.tmp");
         },
         {},
         0,
         nullptr,
         0,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(_dataDir);
        fs::create_directory(_dataDir);
        _content.CopyFrom(CS_CONTENT_DIR);
        c.arrange(*this);
        auto before = Snapshot(_dataDir);
        const std::string victim = _data.Read("victim.txt");
        std::vector<std::string> args = Args();
        // An option of the case takes the place of the same default one.
        for (size_t i = 0; i + 1 < c.extraArgs.size(); i += 2) {
            auto at = std::find(args.begin(), args.end(), c.extraArgs[i]);
            if (at == args.end())
                args.insert(args.end(), {c.extraArgs[i], c.extraArgs[i + 1]});
            else
                *(at + 1) = c.extraArgs[i + 1];
        }
        Outcome o = Run(args);
        EXPECT_EQ(o.exitCode, c.exitCode) << o.err;
        if (c.errorText) {
            EXPECT_NE(o.err.find(c.errorText), std::string::npos) << o.err;
        }
        EXPECT_EQ(o.ErrorLines(), c.errorLines) << o.err;
        EXPECT_EQ(o.err.find("terminate"), std::string::npos) << o.err;
        auto after = Snapshot(_dataDir);
        for (const auto& [name, bytes] : before) {
            bool aside = std::find(c.setAside.begin(), c.setAside.end(), name) != c.setAside.end();
            const std::string kept = aside ? name + ".corrupt" : name;
            ASSERT_TRUE(after.count(kept)) << kept;
            EXPECT_TRUE(after[kept] == bytes) << kept << " changed";
        }
        EXPECT_EQ(_data.Read("victim.txt"), victim);
    }
    fs::remove(_dataDir / "gameSave.json");
}

TEST_F(HostileInput, AGameOnADataFolderInUseStopsAndTheFolderIsFreeOnceTheFirstIsKilled) {
    std::vector<std::string> args = Args(3600);
    args.push_back("--autoplay");
    pid_t first = Start(args, _data.File("first.txt"));
    // The first game holds the folder once it has written its device identifier there.
    for (int i = 0; i < 600 && !fs::exists(_dataDir / "deviceId.txt"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(fs::exists(_dataDir / "deviceId.txt")) << ReadAll(_data.File("first.txt"));
    auto before = Snapshot(_dataDir);
    Outcome second = Run(Args());
    EXPECT_EQ(second.exitCode, 2);
    EXPECT_NE(second.err.find("is in use by another running game"), std::string::npos) << second.err;
    EXPECT_EQ(second.ErrorLines(), 1) << second.err;
    // The second game wrote nothing: what the first has saved since is its own.
    EXPECT_EQ(Snapshot(_dataDir).at("deviceId.txt"), before.at("deviceId.txt"));

    ::kill(first, SIGKILL);
    EXPECT_EQ(Wait(first), 128 + SIGKILL);
    Outcome third = Run(Args(1));
    EXPECT_EQ(third.exitCode, 0) << third.err;
}

TEST_F(HostileInput, ASaveThePlayerMayNotReadStopsTheGameAndIsLeftAlone) {
    // Root reads anything, so the game runs as an unprivileged user when the test runs as root.
    const int nobody = ::geteuid() == 0 ? 65534 : -1;
    // A copy of the game where that user may run it: the build tree may sit in root's own folder.
    fs::path game = CS_EXECUTABLE;
    if (nobody >= 0) {
        game = _data.File("comfort-station");
        fs::copy_file(CS_EXECUTABLE, game);
        fs::permissions(game, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
        ASSERT_EQ(::chown(_dataDir.c_str(), nobody, nobody), 0);
        ASSERT_EQ(::chmod(_content.Path().c_str(), 0755), 0);
        ASSERT_EQ(::chmod(_data.Path().c_str(), 0755), 0);
    }
    const std::string progress = R"({"currentLevelName": "Level2"})";
    WriteData("gameSave.json", progress);
    if (nobody >= 0) {
        ASSERT_EQ(::chown((_dataDir / "gameSave.json").c_str(), nobody, nobody), 0);
    }
    ASSERT_EQ(::chmod((_dataDir / "gameSave.json").c_str(), 0), 0);
    Outcome o = Run(Args(), nobody, game);
    EXPECT_EQ(o.exitCode, 2) << o.err;
    EXPECT_NE(o.err.find("gameSave.json cannot be opened (Permission denied)"), std::string::npos) << o.err;
    EXPECT_EQ(o.ErrorLines(), 1) << o.err;
    ::chmod((_dataDir / "gameSave.json").c_str(), 0644);
    EXPECT_EQ(ReadAll(_dataDir / "gameSave.json"), progress);
    EXPECT_FALSE(fs::exists(_dataDir / "gameSave.json.corrupt"));
}
