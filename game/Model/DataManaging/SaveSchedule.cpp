/*
 * Tells when a save is due; a purchase stays pending until Written clears it.
 */
#include "Model/DataManaging/SaveSchedule.h"

namespace Model::DataManaging {

bool SaveSchedule::Advance(float deltaTime, int32_t balance) {
    _sinceWritten += deltaTime;
    // Without a purchase, a balance gone from 50 to 70 and back needs no write.
    return _purchaseMade || (_sinceWritten >= kBalanceInterval && balance != _writtenBalance);
}

void SaveSchedule::Written(int32_t balance) {
    _purchaseMade = false;
    _sinceWritten = 0.0;
    _writtenBalance = balance;
}

} // namespace Model::DataManaging
