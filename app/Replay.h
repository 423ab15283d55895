#pragma once
// A recorded run: where it started (seed, generator state, the content's hash, the saves it began
// from) and every input that reached the simulation, numbered by the steps run before it. Read
// and written as JSON; a replay is how a player hands over a bug.
#include <engine/core/Random.h>

#include <cstdint>
#include <filesystem>
#include <glm/vec2.hpp>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace App {

// The saves a replay carries: "gameSave.json" and "<Level>_save.json" with a level name of
// letters, digits, '_' and '-' (the names the game itself gives its saves).
bool IsSaveName(const std::string& fileName);

// A replay file that cannot be used: its message names the file and the key.
class ReplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ReplayInput {
    enum class Action { Press, Release, Pause, Resume, Speed };
    enum class Device { Mouse, Touchscreen };

    // Steps run before it came; inputs of one step keep their order.
    long long step = 0;
    Action action = Action::Press;
    // Press and Release: which pointer, where, and the size of the screen it was on.
    Device device = Device::Touchscreen;
    glm::vec2 position{0.f};
    glm::ivec2 screen{0};
    // Speed: steps per rendered frame.
    int speed = 1;

    bool operator==(const ReplayInput&) const = default;
};

struct Replay {
    static constexpr int kFormat = 1;
    // The longest replay read: about 19 days of game time, hours of headless play; a longer one
    // is an edited file that would play (near enough) forever.
    static constexpr long long kMaxSteps = 100'000'000;

    std::optional<uint64_t> seed;
    Engine::Random::GeneratorState random;
    uint64_t contentHash = 0;
    // The saves of the data folder as the run found them, by file name, byte for byte.
    std::map<std::string, std::string> saves;
    std::vector<ReplayInput> inputs;
    // Steps run in all, and the state hash after the last.
    long long steps = 0;
    uint64_t stateHash = 0;

    std::string ToJsonText() const;
    // Throws ReplayError naming `file` and the key at fault.
    static Replay FromJsonText(const std::string& text, const std::string& file);
    // Throws ReplayError when the file is missing, unreadable or not a replay.
    static Replay Read(const std::filesystem::path& path);
    // Written whole or not at all; false with the reason on failure.
    bool Write(const std::filesystem::path& path, std::string& whyNot) const;
};

} // namespace App
