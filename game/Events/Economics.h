#pragma once
// Events of the level's balance and of purchases.
#include <cstdint>

namespace Model::Abstract {
class IPurchasable;
}

namespace Events::Economics {

struct AddCurrencyEvent {
    int32_t Amount = 0;
};

struct SpendCurrencyEvent {
    int32_t Amount = 0;
};

// Amount is the new balance.
struct CurrencyAmountChangedEvent {
    int32_t Amount = 0;
};

struct EveryObjectPurchasedEvent {};

struct PurchaseRequestEvent {
    Model::Abstract::IPurchasable* Purchasable = nullptr;
};

} // namespace Events::Economics
