#pragma once
// When a level's saves are written besides pause and teardown, so that a crash or a killed
// process loses little: at the end of a frame in which something was bought, and once 30 s of
// play have passed since the last write while the balance has changed.
#include <cstdint>

namespace Model::DataManaging {

class SaveSchedule {
public:
    static constexpr double kBalanceInterval = 30.0;

    void PurchaseMade() { _purchaseMade = true; }
    // One frame of game time has passed; true when the saves are due now.
    bool Advance(float deltaTime, int32_t balance);
    // The saves were written (for whatever reason) holding this balance; the clock starts over.
    void Written(int32_t balance);

private:
    bool _purchaseMade = false;
    double _sinceWritten = 0.0;
    int32_t _writtenBalance = 0;
};

} // namespace Model::DataManaging
