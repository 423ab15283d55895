#pragma once
// The hand's level with everything staff need: the real level save binding (a private data
// folder, so a fresh level holds 45), the ledger and purchases, the dirt and paper managers, and
// the three staff members standing on the floor with colliders to press. Dirt objects are plain
// spots. The cleaner waits at (6, 0, 0), the joker at (-5, 0, -8.5), the paper carrier at
// (-1, 0, -8.5); each costs 20 and starts unlocked, not bought.
#include "Fixtures/HandLevel.h"

#include "Events/Economics.h"
#include "Events/ToiletPaper.h"
#include "Model/Actors/Cleaner.h"
#include "Model/Actors/Joker.h"
#include "Model/Actors/Paper.h"
#include "Model/DataManaging/DataManager.h"

#include <engine/content/Json.h>

namespace StaffTest {

using namespace HandTest;
using Model::Actors::Cleaner;
using Model::Actors::Joker;
using Model::Actors::Paper;
using Model::Actors::ServingStaff;

constexpr int32_t kStaffPrice = 20;

class StaffLevel : public HandLevel {
protected:
    void SetUp() override {
        HandLevel::SetUp();
        AddStaffToContent();
    }

    // Starts the level with the spawner off and finds the staff and the ledger.
    bool StartStaff() {
        if (!Start()) return false;
        cleaner = Named<Cleaner>("Cleaner");
        joker = Named<Joker>("Joker");
        paper = Named<Paper>("Paper");
        ledger = &container->Resolve<Model::DataManaging::DataManager>();
        return cleaner && joker && paper && levelSave;
    }

    // A customer of this need waiting on the first usable queue place (bought for it if need be).
    Customer* NextWaiting(ENeedType need, ECustomerType type = ECustomerType::Common) {
        Model::Slots::QueueSlot* place = nullptr;
        for (auto* slot : queue->QueueSlots()) {
            if (!slot->IsPurchased().Value()) slot->Purchase();
            if (slot->IsUsable()) {
                place = slot;
                break;
            }
        }
        if (!place) return nullptr;
        Customer* c = MakeCustomer(Template(type), place->Position(), type);
        c->NeedType(need);
        Tick(1);
        return c->CurrentState() == Customer::State::Waiting ? c : nullptr;
    }

    // The game quits (the level saves itself) and starts again on the same data folder.
    bool RestartStaff() {
        if (journalSubscriptions) journalSubscriptions->Dispose();
        Engine::Runtime::Reset();
        Engine::Random::Seed(kSeed);
        return StartStaff();
    }

    int32_t Balance() { return ledger->CurrencyAmount().Value(); }
    void Pay(int32_t amount) { broker->Publish(Events::Economics::AddCurrencyEvent{amount}); }

    // Runs frames until the staff member waits and may be selected, or the frames run out.
    bool UntilSelectable(Model::Actors::Staff* staff, int maxFrames) {
        return UpdateUntil([staff] { return staff->CanSelect(); }, maxFrames);
    }

    // Counts paper requests, and the payments made, in order.
    void ListenForRequestsAndPayments() {
        listening = std::make_shared<Engine::CompositeDisposable>();
        listening->Add(broker->Receive<Events::ToiletPaper::PaperRequestEvent>().Subscribe(
            [this](const auto& e) { paperRequests.push_back(e.Customer); }));
        listening->Add(broker->Receive<Events::Economics::AddCurrencyEvent>().Subscribe(
            [this](const auto& e) { payments.push_back(e.Amount); }));
    }

    void TearDown() override {
        if (listening) listening->Dispose();
        HandLevel::TearDown();
    }

    Cleaner* cleaner = nullptr;
    Joker* joker = nullptr;
    Paper* paper = nullptr;
    Model::DataManaging::DataManager* ledger = nullptr;
    std::shared_ptr<Engine::CompositeDisposable> listening;
    std::vector<Customer*> paperRequests;
    std::vector<int32_t> payments;

private:
    static Engine::Json StaffObject(const char* name, const char* kind, const char* record,
                                    const glm::vec3& at) {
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

    void AddStaffToContent() {
        Engine::Json scene = Engine::Json::parse(ReadContent("scenes/SmallLevel.scene.json"));
        auto& context = scene["objects"][0]["components"];
        context[4] = {{"type", "LevelSaveDataInstaller"}};
        auto& objects = scene["objects"];
        // The small level's ledger takes the purchases too.
        for (auto& object : objects)
            if (object["name"] == "Ledger") object["components"].push_back({{"type", "PurchasesManager"}});
        objects.push_back(
            {{"name", "Rules"},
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
        WriteContent("settings/Dirt.json",
                     Engine::Json{{"Poop", spot}, {"Pee", spot}, {"Vomit", spot}}.dump());
    }
};

} // namespace StaffTest
