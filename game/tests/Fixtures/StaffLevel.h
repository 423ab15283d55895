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

namespace StaffTest {

using namespace HandTest;
using Model::Actors::Cleaner;
using Model::Actors::Joker;
using Model::Actors::Paper;
using Model::Actors::ServingStaff;

constexpr int32_t kStaffPrice = 20;

class StaffLevel : public HandLevel {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the level with the spawner off and finds the staff and the ledger.
    bool StartStaff();
    // A customer of this need waiting on the first usable queue place (bought for it if need be).
    Customer* NextWaiting(ENeedType need, ECustomerType type = ECustomerType::Common);
    // The game quits (the level saves itself) and starts again on the same data folder.
    bool RestartStaff();

    int32_t Balance() { return ledger->CurrencyAmount().Value(); }
    void Pay(int32_t amount) { broker->Publish(Events::Economics::AddCurrencyEvent{amount}); }

    // Runs frames until the staff member waits and may be selected, or the frames run out.
    bool UntilSelectable(Model::Actors::Staff* staff, int maxFrames) {
        return UpdateUntil([staff] { return staff->CanSelect(); }, maxFrames);
    }

    // Counts paper requests, and the payments made, in order.
    void ListenForRequestsAndPayments();

    Cleaner* cleaner = nullptr;
    Joker* joker = nullptr;
    Paper* paper = nullptr;
    Model::DataManaging::DataManager* ledger = nullptr;
    std::shared_ptr<Engine::CompositeDisposable> listening;
    std::vector<Customer*> paperRequests;
    std::vector<int32_t> payments;

private:
    void AddStaffToContent();
};

} // namespace StaffTest
