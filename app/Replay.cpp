/*
 * Turns a replay into JSON text and back, and refuses text that breaks the format's rules. Reading
 * goes from file to text to a parsed tree, which Reader then checks key by key, stopping at the
 * first fault with a ReplayError that names the file. Rules within one input are checked as it is
 * read; those that span inputs and the step count follow once both are known. Writing uses the
 * same name tables as reading, so a key or name changed on one side must be changed on the other.
 */
#include "Replay.h"

#include "Hash64.h"

#include <engine/content/Files.h>
#include <engine/content/Json.h>
#include <engine/core/Exceptions.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <limits>
#include <string_view>

namespace App {

namespace {

using Action = ReplayInput::Action;
using Device = ReplayInput::Device;

// These words are part of the file format: changing one makes replays already recorded with it
// unreadable.
constexpr std::array<std::pair<Action, const char*>, 5> kActions{{{Action::Press, "press"},
                                                                  {Action::Release, "release"},
                                                                  {Action::Pause, "pause"},
                                                                  {Action::Resume, "resume"},
                                                                  {Action::Speed, "speed"}}};
constexpr std::array<std::pair<Device, const char*>, 2> kDevices{
    {{Device::Mouse, "mouse"}, {Device::Touchscreen, "touchscreen"}}};

template <class E, size_t N>
const char* NameOf(const std::array<std::pair<E, const char*>, N>& names, E value) {
    for (const auto& [v, name] : names)
        if (v == value) return name;
    return "?";
}

bool IsPointer(Action a) {
    return a == Action::Press || a == Action::Release;
}

// Writes just the keys that the action needs, and ReadInputs demands the same ones: device,
// position and screen for a press or release, speed for a speed change.
Engine::OrderedJson InputJson(const ReplayInput& input) {
    Engine::OrderedJson j;
    j["step"] = input.step;
    j["action"] = NameOf(kActions, input.action);
    if (IsPointer(input.action)) {
        j["device"] = NameOf(kDevices, input.device);
        j["position"] = {input.position.x, input.position.y};
        j["screen"] = {input.screen.x, input.screen.y};
    }
    if (input.action == Action::Speed) j["speed"] = input.speed;
    return j;
}

// Reads one replay file, each complaint naming the file and the key.
class Reader {
public:
    // The tree is held by reference and must outlive the reader.
    Reader(const Engine::Json& root, std::string file) : _root(root), _file(std::move(file)) {}

    Replay Read() const {
        if (!_root.is_object()) Fail("", "is not a JSON object");
        Replay r;
        const Engine::Json& format = Member(_root, "format", "");
        if (!format.is_number_integer() || format.get<long long>() != Replay::kFormat)
            Fail("format",
                 "is not " + std::to_string(Replay::kFormat) + ", the replay format this game reads");
        const Engine::Json& seed = Member(_root, "seed", "");
        // A null seed is allowed and leaves the replay without one, but the key itself must be
        // there.
        if (!seed.is_null()) r.seed = Unsigned(seed, "seed");
        const Engine::Json& random = Member(_root, "random", "");
        r.random.state = Hex(Member(random, "state", "random"), "random.state");
        r.random.increment = Hex(Member(random, "increment", "random"), "random.increment");
        r.contentHash = Hex(Member(_root, "contentHash", ""), "contentHash");
        ReadSaves(Member(_root, "saves", ""), r);
        ReadInputs(Member(_root, "inputs", ""), r);
        r.steps = Count(Member(_root, "steps", ""), "steps");
        if (r.steps > Replay::kMaxSteps)
            Fail("steps",
                 "is more than " + std::to_string(Replay::kMaxSteps) + ", the longest replay played");
        r.stateHash = Hex(Member(_root, "stateHash", ""), "stateHash");
        // ReadInputs has made sure that steps never fall, so the last input has the highest one.
        // An input at exactly the final step is accepted.
        if (!r.inputs.empty() && r.inputs.back().step > r.steps)
            Fail("inputs", "has an input after the last step (" + std::to_string(r.steps) + ")");
        CheckPauses(r);
        return r;
    }

private:
    // No step runs while the game is paused: what a recording holds between a pause and its
    // resume all comes at the pause's step, and a recording that ends paused ends there.
    void CheckPauses(const Replay& r) const {
        std::optional<long long> pausedAt;
        for (size_t i = 0; i < r.inputs.size(); ++i) {
            const ReplayInput& input = r.inputs[i];
            // Tested before a resume clears the pause, so the resume must come at the pause's step
            // too. After a pause at step 100, a speed change and a resume at 100 pass, while
            // either of them at 101 fails.
            if (pausedAt && input.step > *pausedAt)
                Fail("inputs[" + std::to_string(i) + "].step",
                     "comes after steps run while paused (paused at step " + std::to_string(*pausedAt) +
                         ", no resume before)");
            // A second pause with no resume between them keeps the step of the first.
            if (input.action == Action::Pause && !pausedAt) pausedAt = input.step;
            if (input.action == Action::Resume) pausedAt.reset();
        }
        // A replay that ends paused may have no steps beyond the pause: paused at 100, a count of
        // 100 passes and 101 fails.
        if (pausedAt && r.steps > *pausedAt)
            Fail("steps", "runs on while paused (paused at step " + std::to_string(*pausedAt) +
                              ", no resume before the end)");
    }

    // Does not return, which lets the checks above and below go on as if their condition held, and
    // lets Name end without a return value.
    [[noreturn]] void Fail(const std::string& key, const std::string& what) const {
        throw ReplayError(_file + ": " + (key.empty() ? std::string("the replay") : "'" + key + "'") + " " +
                          what);
    }

    const Engine::Json& Member(const Engine::Json& object, const char* name,
                               const std::string& parent) const {
        // The full path is for the message: "state" within "random" is reported as "random.state".
        const std::string key = parent.empty() ? name : parent + "." + name;
        if (!object.is_object()) Fail(parent, "is not an object");
        auto it = object.find(name);
        if (it == object.end()) Fail(key, "is missing");
        // A reference into the parsed tree, valid as long as the tree is.
        return *it;
    }

    uint64_t Unsigned(const Engine::Json& v, const std::string& key) const {
        if (!v.is_number_unsigned()) Fail(key, "is not a whole number of at least 0");
        return v.get<uint64_t>();
    }

    long long Count(const Engine::Json& v, const std::string& key) const {
        // An unsigned number of 2^63 or more turns negative in the conversion, so it is refused
        // here as well.
        if (!v.is_number_integer() || v.get<long long>() < 0)
            Fail(key, "is not a whole number of at least 0");
        return v.get<long long>();
    }

    uint64_t Hex(const Engine::Json& v, const std::string& key) const {
        // Anything but a string becomes an empty text, which then fails the length test.
        const std::string text = v.is_string() ? v.get<std::string>() : std::string();
        if (text.size() != 16 || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
            Fail(key, "is not 16 hexadecimal digits");
        // Sixteen digits always fit into 64 bits, so the conversion cannot overflow, and the test
        // above has kept out the signs, spaces and "0x" that stoull would accept.
        return std::stoull(text, nullptr, 16);
    }

    void ReadSaves(const Engine::Json& saves, Replay& r) const {
        if (!saves.is_object()) Fail("saves", "is not an object of file names and texts");
        for (const auto& [name, text] : saves.items()) {
            // Written into a data folder: only the game's own save names, nothing outside it.
            if (!IsSaveName(name))
                Fail("saves." + name, "is not the name of a save (gameSave.json, <Level>_save.json)");
            if (!text.is_string()) Fail("saves." + name, "is not a text");
            r.saves[name] = text.get<std::string>();
        }
    }

    template <class E, size_t N>
    E Name(const Engine::Json& v, const std::array<std::pair<E, const char*>, N>& names,
           const std::string& key) const {
        if (v.is_string())
            for (const auto& [value, name] : names)
                if (v.get<std::string>() == name) return value;
        std::string known;
        for (const auto& [value, name] : names)
            known += (known.empty() ? "" : ", ") + std::string(name);
        // Reached when the value is no string or matches no name; the message lists the names that
        // would do.
        Fail(key, "is not one of " + known);
    }

    glm::vec2 Position(const Engine::Json& v, const std::string& key) const {
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
            Fail(key, "is not a pair of numbers");
        const glm::vec2 p{v[0].get<float>(), v[1].get<float>()};
        // Checked after the conversion to float, because a number such as 1e300 is finite in the
        // file but infinite as a float.
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) Fail(key, "is not a pair of finite numbers");
        return p;
    }

    glm::ivec2 Screen(const Engine::Json& v, const std::string& key) const {
        constexpr long long kMax = std::numeric_limits<int>::max();
        auto side = [&](const Engine::Json& s) {
            // The upper bound lets both sides be read as int below without loss.
            return s.is_number_integer() && s.get<long long>() > 0 && s.get<long long>() <= kMax;
        };
        // The order matters: the two elements are looked at only once the value is known to be an
        // array of two.
        if (!v.is_array() || v.size() != 2 || !side(v[0]) || !side(v[1]))
            Fail(key, "is not a width and height of at least 1 pixel");
        return {v[0].get<int>(), v[1].get<int>()};
    }

    void ReadInputs(const Engine::Json& inputs, Replay& r) const {
        if (!inputs.is_array()) Fail("inputs", "is not a list");
        for (size_t i = 0; i < inputs.size(); ++i) {
            const std::string at = "inputs[" + std::to_string(i) + "]";
            const Engine::Json& j = inputs[i];
            ReplayInput input;
            input.step = Count(Member(j, "step", at), at + ".step");
            // Equal steps are allowed, as several inputs may fall on one step; their order in the
            // list is then the order in which they came.
            if (!r.inputs.empty() && input.step < r.inputs.back().step)
                Fail(at + ".step", "comes before the input above it");
            input.action = Name(Member(j, "action", at), kActions, at + ".action");
            if (IsPointer(input.action)) {
                input.device = Name(Member(j, "device", at), kDevices, at + ".device");
                input.position = Position(Member(j, "position", at), at + ".position");
                input.screen = Screen(Member(j, "screen", at), at + ".screen");
            }
            if (input.action == Action::Speed) {
                const Engine::Json& speed = Member(j, "speed", at);
                if (!speed.is_number_integer() || speed.get<long long>() < 1 || speed.get<long long>() > 3)
                    Fail(at + ".speed", "is not 1, 2 or 3");
                input.speed = speed.get<int>();
            }
            r.inputs.push_back(input);
        }
    }

    const Engine::Json& _root;
    std::string _file;
};

} // namespace

bool IsSaveName(const std::string& name) {
    constexpr std::string_view kLevelEnding = "_save.json";
    if (name == "gameSave.json") return true;
    // A name that is only the ending has no level in it and is refused, hence <= and not <.
    if (name.size() <= kLevelEnding.size() || !name.ends_with(kLevelEnding)) return false;
    // Only the part before the ending is checked: "Level1" in "Level1_save.json". Dots and slashes
    // are not among the allowed characters, so a name cannot lead into another folder.
    return std::all_of(name.begin(), name.end() - static_cast<long>(kLevelEnding.size()), [](char c) {
        // The cast is needed because isalnum is undefined for the negative values a plain char may
        // have.
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    });
}

// One input a line, so that a replay reads (and diffs) as a list of what the player did.
std::string Replay::ToJsonText() const {
    Engine::OrderedJson head;
    head["format"] = kFormat;
    head["seed"] = seed ? Engine::OrderedJson(*seed) : Engine::OrderedJson(nullptr);
    head["random"] = {{"state", HexDigits(random.state)}, {"increment", HexDigits(random.increment)}};
    head["contentHash"] = HexDigits(contentHash);
    head["saves"] = Engine::OrderedJson::object();
    for (const auto& [name, text] : saves)
        head["saves"][name] = text;
    std::string out = "{\n";
    // Each key takes one line and always ends in a comma, since the inputs, steps and state hash
    // follow. The keys are the fixed names set above and need no escaping; dump escapes the
    // values.
    for (const auto& [key, value] : head.items())
        out += " \"" + key + "\": " + value.dump() + ",\n";
    out += " \"inputs\": [";
    for (size_t i = 0; i < inputs.size(); ++i)
        out += std::string(i ? ",\n  " : "\n  ") + InputJson(inputs[i]).dump();
    // An empty list closes on the line that opened it.
    out += inputs.empty() ? "],\n" : "\n ],\n";
    out += " \"steps\": " + std::to_string(steps) + ",\n";
    out += " \"stateHash\": \"" + HexDigits(stateHash) + "\"\n}\n";
    return out;
}

Replay Replay::FromJsonText(const std::string& text, const std::string& file) {
    Engine::Json root;
    try {
        root = Engine::ParseJson(text, file, Engine::FileKind::Replay);
    } catch (const Engine::ContentException& e) {
        // Passed on as a ReplayError, so that text which does not parse reaches the caller as the
        // same type as a broken rule.
        throw ReplayError(e.what());
    }
    // The tree is a local that lives until Read returns; the replay holds its own copies of the
    // texts.
    return Reader(root, file).Read();
}

Replay Replay::Read(const std::filesystem::path& path) {
    Engine::FileReadResult r = Engine::TryReadTextFile(path, Engine::FileKind::Replay);
    if (r.status == Engine::FileReadResult::Status::Missing)
        throw ReplayError(path.string() + ": no such file");
    if (r.status == Engine::FileReadResult::Status::Failed)
        throw ReplayError(path.string() + ": cannot read the file: " + r.reason);
    return FromJsonText(r.text, path.string());
}

bool Replay::Write(const std::filesystem::path& path, std::string& whyNot) const {
    Engine::FileReplaceResult r = Engine::ReplaceFile(path, ToJsonText());
    // The reason is set only on failure; after a success the caller's string is as it was.
    if (!r.replaced) whyNot = r.step + ": " + r.reason;
    return r.replaced;
}

} // namespace App
