/*
 * Prepares a level on disk and then plays it in the engine's static runtime. The constructor
 * copies the content to a temporary folder and edits the scene and settings as JSON, so the
 * changes are in place before the engine reads them. Start points the engine at that copy and
 * ticks until the level is active. Spawning and counting customers search the running scene, not
 * this object, so they need Start first. The destructor deletes the folder, so the object has to
 * outlive the use of its content.
 */
#include "BenchLevel.h"

#include "CompositionRoot/ComponentTypes.h"
#include "Model/Actors/Customer.h"
#include "Model/Actors/CustomerSpawner.h"

#include <engine/content/Assets.h>
#include <engine/content/Files.h>
#include <engine/content/Json.h>
#include <engine/content/SceneManager.h>
#include <engine/core/Application.h>
#include <engine/core/Log.h>
#include <engine/core/Random.h>
#include <engine/core/Runtime.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <malloc.h>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace Bench {

namespace {
constexpr float kFrame = 1.f / 60.f;
constexpr double kLongWait = 1e6; // seconds: longer than any benchmark runs

Engine::Json Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    return Engine::Json::parse(in);
}

void Write(const std::filesystem::path& file, const Engine::Json& json) {
    std::ofstream out(file);
    out << json.dump(); // compact: the large levels stay small on disk
}

// Looks only at the direct elements, not at their children, and returns the first match or null.
// The pointer leads into the array itself, so edits through it change the scene.
Engine::Json* FindObject(Engine::Json& objects, const std::string& name) {
    for (auto& o : objects)
        if (o.value("name", "") == name) return &o;
    return nullptr;
}

// Every "id" in an object's subtree.
void CollectIds(const Engine::Json& object, std::vector<std::string>& ids) {
    // Only string ids are gathered. The numeric `id` inside SlotData is skipped here, and
    // GrowQueue numbers it separately.
    if (object.is_object()) {
        if (auto it = object.find("id"); it != object.end() && it->is_string()) ids.push_back(it->get<std::string>());
        for (const auto& [key, value] : object.items()) CollectIds(value, ids);
    } else if (object.is_array()) {
        for (const auto& value : object) CollectIds(value, ids);
    }
}

// Gives the subtree's ids `suffix`, and every mention of them inside it as well (references,
// event targets).
void Rename(Engine::Json& value, const std::vector<std::string>& ids, const std::string& suffix) {
    // Only whole strings match: with id "a" and suffix "-bench7", "a" becomes "a-bench7" while
    // "ab" stays. References to objects outside the subtree therefore keep their targets.
    if (value.is_string()) {
        if (std::find(ids.begin(), ids.end(), value.get<std::string>()) != ids.end())
            value = value.get<std::string>() + suffix;
    } else if (value.is_structured()) {
        for (auto& child : value) Rename(child, ids, suffix);
    }
}

// The highest slot id anywhere in the scene.
int64_t MaxSlotId(const Engine::Json& value) {
    // Stays -1 when there is no slot, so the first free id is then 0.
    int64_t max = -1;
    if (value.is_object()) {
        if (auto it = value.find("SlotData"); it != value.end() && it->contains("id"))
            max = (*it)["id"].get<int64_t>();
        for (const auto& [key, child] : value.items()) max = std::max(max, MaxSlotId(child));
    } else if (value.is_array()) {
        for (const auto& child : value) max = std::max(max, MaxSlotId(child));
    }
    return max;
}

// The queue's own places first, as they are; then copies of them, each with ids of its own
// (slot ids past every slot of the level), until there are `count`.
void GrowQueue(Engine::Json& scene, size_t count) {
    Engine::Json* queue = FindObject(scene["objects"], "Queue");
    if (!queue) throw std::runtime_error("bench: Level1 has no Queue object");
    const int64_t nextSlotId = MaxSlotId(scene) + 1;
    // A copy, so it remains the pattern while the new list is built. It must not be empty, since
    // its size is the divisor below.
    Engine::Json places = (*queue)["children"];
    Engine::Json children = Engine::Json::array(), refs = Engine::Json::array();
    for (size_t i = 0; i < count; ++i) {
        // With six places, i = 7 copies the second one, adds "-bench7" to its ids, names it "Queue
        // Place 8" and gives it slot id nextSlotId + 1. A `count` below six keeps just the first
        // places.
        Engine::Json place = places[i % places.size()];
        if (i >= places.size()) {
            std::vector<std::string> ids;
            CollectIds(place, ids);
            Rename(place, ids, std::string("-bench").append(std::to_string(i)));
        }
        place["name"] = std::string("Queue Place ").append(std::to_string(i + 1));
        for (auto& c : place["components"])
            if (c["type"] == "QueueSlot") {
                c.erase("_onPurchased"); // every place is bought already
                if (i >= places.size())
                    c["SlotData"]["id"] = nextSlotId + static_cast<int64_t>(i - places.size());
                c["SlotData"]["isPurchased"] = true;
                c["SlotData"]["isUnlocked"] = true;
            }
        // Taken after the renaming, so a copy is referred to by its new id and not by that of its
        // pattern.
        refs.push_back({{"ref", place["id"]}});
        children.push_back(place);
    }
    (*queue)["children"] = children;
    for (auto& c : (*queue)["components"])
        if (c["type"] == "QueueOfCustomers") c["_queueSlots"] = refs;
}
} // namespace

BenchLevel::BenchLevel(size_t queuePlaces) {
    // The random number keeps the folders of several levels or processes apart.
    std::random_device seed;
    _root = std::filesystem::temp_directory_path() /
            std::string("cs-bench-").append(std::to_string(seed())).append("-").append(std::to_string(queuePlaces));
    _content = _root / "content";
    _data = _root / "data";
    std::filesystem::create_directories(_data);
    std::filesystem::copy(CS_CONTENT_DIR, _content, std::filesystem::copy_options::recursive);
    auto scenePath = _content / "scenes" / "Level1.scene.json";
    Engine::Json scene = Read(scenePath);
    GrowQueue(scene, queuePlaces);
    Write(scenePath, scene);
    auto settingsPath = _content / "settings" / "Level_01_Settings.json";
    Engine::Json settings = Read(settingsPath);
    settings["CommonCustomerWaitingTime"] = kLongWait;
    settings["VipCustomerWaitingTime"] = kLongWait;
    Write(settingsPath, settings);
}

BenchLevel::~BenchLevel() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(_root, ec);
}

void BenchLevel::Start() const {
    // Errors reach the console, as in the game.
    static bool logging = [] {
        // The static initialiser runs once per process, so starting several levels does not add
        // the sink again and repeat each message.
        Engine::Log::AddSink(std::make_shared<Engine::ConsoleLogSink>());
        return true;
    }();
    (void)logging;
    Engine::Runtime::Reset();
    // Thousands of queue places make a scene file and a load beyond what designer content needs.
    Engine::ContentCapsInForce({uint64_t{64} << 20, 100000});
    Engine::Assets::ContentRoot(_content);
    Engine::Application::PersistentDataPath(_data);
    // A fixed seed starts each run from the same random sequence.
    Engine::Random::Seed(1);
    CompositionRoot::RegisterComponentTypes();
    if (!Engine::SceneManager::LoadScene("Bootstrap")) throw std::runtime_error("bench: cannot load Bootstrap");
    // Bootstrap gets up to 20 frames to bring up Level1. The loop also ends when they run out,
    // hence the second check of the name.
    for (int i = 0; i < 20 && Engine::SceneManager::GetActiveScene().Name() != "Level1"; ++i)
        Engine::Runtime::Tick(kFrame);
    if (Engine::SceneManager::GetActiveScene().Name() != "Level1") throw std::runtime_error("bench: Level1 did not load");
}

void BenchLevel::SpawnWaitingCustomers(size_t count) const {
    auto* spawner = Engine::Runtime::FindObjectOfType<Model::Actors::CustomerSpawner>();
    if (!spawner) throw std::runtime_error("bench: Level1 has no spawner");
    // An extra customer from the spawner itself would break the exact count that allWaiting asks
    // for.
    spawner->gameObject().SetActive(false);
    for (size_t i = 0; i < count; ++i) spawner->SpawnRandomCustomer();
    auto allWaiting = [count] {
        auto customers = Engine::Runtime::FindObjectsOfType<Model::Actors::Customer>();
        if (customers.size() != count) return false;
        for (auto* c : customers)
            if (c->CurrentState() != Model::Actors::Customer::State::Waiting) return false;
        return true;
    };
    // At 1/60 s a frame this allows 50 seconds of game time. The check searches for all customers,
    // so it runs only every 30th frame, and up to 29 more frames may pass after the last one
    // arrives.
    for (int frame = 0; frame < 3000; ++frame) {
        Engine::Runtime::Tick(kFrame);
        if (frame % 30 == 0 && allWaiting()) return;
    }
    throw std::runtime_error("bench: the customers did not all reach the queue");
}

size_t BenchLevel::LiveCustomers() const {
    return Engine::Runtime::FindObjectsOfType<Model::Actors::Customer>().size();
}

// glibc reports large blocks mapped on their own in hblkhd, apart from the heap bytes in use in
// uordblks, so both are added.
size_t AllocatedBytes() {
    struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

} // namespace Bench
