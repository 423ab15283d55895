/*
 * Decides whether a customer fits a toilet by looking up its type, sex and need in three lists,
 * which come from JSON or from the constructor. All three lookups must succeed.
 */
#include "CompositionRoot/Settings/ToiletSettings.h"

#include <engine/content/JsonValue.h>

#include <algorithm>

namespace CompositionRoot::Settings {

namespace {
// A linear scan that finds nothing in an empty list, so one empty list is enough to turn everybody
// away.
template <class E> bool Contains(const std::vector<E>& list, E value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}
} // namespace

bool ToiletSettings::AppropriateFor(ECustomerType customerType, ECustomerSex customerSex,
                                    ENeedType needType) const {
    return Contains(_allowedCustomerTypes, customerType) && Contains(_allowedCustomerSexes, customerSex) &&
           Contains(_allowedInteractions, needType);
}

void Read(const Engine::JsonValue& value, ToiletSettings& s) {
    Engine::JsonObject o(value);
    o.Read("AllowedInteractions", s._allowedInteractions);
    o.Read("AllowedCustomerSexes", s._allowedCustomerSexes);
    o.Read("AllowedCustomerTypes", s._allowedCustomerTypes);
    o.Finish();
}

void from_json(const Engine::Json& j, ToiletSettings& s) {
    Engine::ReadJsonFromCode(j, s);
}

} // namespace CompositionRoot::Settings
