#pragma once
// Changes of a customer slot, keyed by the id of its save record.
#include <cstdint>

namespace Events::Slots {

struct SlotUnlockableEvent {
    int32_t Id = 0;
};

struct SlotPurchasedEvent {
    int32_t Id = 0;
};

} // namespace Events::Slots
