/*
 * Extends the level's scene file with staff, managers and a gate, then starts it and looks the
 * staff up. The scene is edited in SetUp, before any start, so StartStaff and RestartStaff both
 * load the extended content. The tests' own listeners hang on the broker of a started level, so
 * they are added after StartStaff.
 */
#include "Fixtures/StaffLevel.h"

#include <engine/content/Json.h>

namespace StaffTest {
namespace {

// Builds one scene object in the JSON form the loader reads. The record argument is the field name
// that holds the staff data, such as "CleanerData", and the object's name doubles as the record's
// id.
Engine::Json StaffObject(const char* name, const char* kind, const char* record, const glm::vec3& at) {
    return {{"name", name},
            {"transform", {{"position", {at.x, at.y, at.z}}}},
            {"components",
             {{{"type", "NavMeshAgent"},
               {"speed", 4},
               {"angularSpeed", 0},
               {"stoppingDistance", 0},
               {"radius", 0.3}},
              {{"type", "BoxCollider"}, {"center", {0, 1, 0}}, {"size", {0.8, 2, 0.8}}},
              {{"type", kind},
               {record, {{"id", name}, {"isUnlocked", true}, {"isPurchased", false}}},
               {"Price", kStaffPrice}}}}};
}

} // namespace

void StaffLevel::SetUp() {
    HandLevel::SetUp();
    AddStaffToContent();
}

void StaffLevel::TearDown() {
    // Stays null in tests that never asked to listen.
    if (listening) listening->Dispose();
    HandLevel::TearDown();
}

bool StaffLevel::StartStaff() {
    if (!Start()) return false;
    cleaner = Named<Cleaner>("Cleaner");
    joker = Named<Joker>("Joker");
    paper = Named<Paper>("Paper");
    ledger = &container->Resolve<Model::DataManaging::DataManager>();
    // The small level's Load tolerates a missing save, but staff tests depend on one, so it is
    // required here.
    return cleaner && joker && paper && levelSave;
}

Customer* StaffLevel::NextWaiting(ENeedType need, ECustomerType type) {
    Model::Slots::QueueSlot* place = nullptr;
    // Buys places only until one is usable. If the first is occupied and the second not bought,
    // the second is purchased and taken, and later places stay untouched. With no usable place the
    // result is null.
    for (auto* slot : queue->QueueSlots()) {
        if (!slot->IsPurchased().Value()) slot->Purchase();
        if (slot->IsUsable()) {
            place = slot;
            break;
        }
    }
    if (!place) return nullptr;
    Customer* c = MakeCustomer(Template(type), place->Position(), type);
    // Comes after MakeCustomer has initialised the customer, so this need replaces whatever it
    // had, and before the Tick that starts its visit.
    c->NeedType(need);
    Tick(1);
    return c->CurrentState() == Customer::State::Waiting ? c : nullptr;
}

bool StaffLevel::RestartStaff() {
    // Dropped while the old level still stands, so its shutdown adds nothing through these
    // subscriptions.
    if (journalSubscriptions) journalSubscriptions->Dispose();
    Engine::Runtime::Reset();
    Engine::Random::Seed(kSeed);
    return StartStaff();
}

void StaffLevel::ListenForRequestsAndPayments() {
    listening = std::make_shared<Engine::CompositeDisposable>();
    listening->Add(broker->Receive<Events::ToiletPaper::PaperRequestEvent>().Subscribe(
        [this](const auto& e) { paperRequests.push_back(e.Customer); }));
    // Takes every currency event on this broker, including those a test sends through Pay.
    listening->Add(broker->Receive<Events::Economics::AddCurrencyEvent>().Subscribe(
        [this](const auto& e) { payments.push_back(e.Amount); }));
}

void StaffLevel::AddStaffToContent() {
    Engine::Json scene = Engine::Json::parse(ReadContent("scenes/SmallLevel.scene.json"));
    auto& context = scene["objects"][0]["components"];
    // Replaces the fifth component of the first scene object, so this index must follow any
    // reordering in the scene file.
    context[4] = {{"type", "LevelSaveDataInstaller"}};
    auto& objects = scene["objects"];
    // The small level's ledger takes the purchases too.
    for (auto& object : objects)
        if (object["name"] == "Ledger") object["components"].push_back({{"type", "PurchasesManager"}});
    // Growing the list may move its elements, so the context reference taken above must not be
    // used from here on.
    objects.push_back({{"name", "Rules"},
                       {"components", {{{"type", "DirtynessManager"}}, {{"type", "ToiletPaperManager"}}}}});
    objects.push_back(StaffObject("Cleaner", "Cleaner", "CleanerData", {6.f, 0.f, 0.f}));
    objects.push_back(StaffObject("Joker", "Joker", "JokerData", {-5.f, 0.f, -8.5f}));
    objects.push_back(StaffObject("Paper", "Paper", "PaperData", {-1.f, 0.f, -8.5f}));
    objects.push_back(
        {{"name", "Gate"},
         {"components", {{{"type", "NextLevelArea"}, {"NextLevelAreaData", {{"id", "Gate"}}}}}}});
    WriteContent("scenes/SmallLevel.scene.json", scene.dump(2));
    WriteContent("prefabs/Dirt/Spot.json", R"({"name": "Dirt Spot", "components": []})");
    const Engine::Json spot = {{"prefab", "prefabs/Dirt/Spot.json"}};
    // Overwrites the whole settings file instead of merging, with all three dirt kinds sharing one
    // spot prefab.
    WriteContent("settings/Dirt.json", Engine::Json{{"Poop", spot}, {"Pee", spot}, {"Vomit", spot}}.dump());
}

} // namespace StaffTest
