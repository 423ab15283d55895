#include "CompositionRoot/Settings/ToiletSettings.h"

#include "CompositionRoot/Settings/SettingsJson.h"

#include <algorithm>

namespace CompositionRoot::Settings {

namespace {
template <class E> bool Contains(const std::vector<E>& list, E value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}
} // namespace

bool ToiletSettings::AppropriateFor(ECustomerType customerType, ECustomerSex customerSex,
                                    ENeedType needType) const {
    return Contains(_allowedCustomerTypes, customerType) && Contains(_allowedCustomerSexes, customerSex) &&
           Contains(_allowedInteractions, needType);
}

void from_json(const Engine::Json& j, ToiletSettings& s) {
    detail::RequireObject(j, "ToiletSettings");
    detail::CheckKeys(j, "ToiletSettings",
                      {"AllowedInteractions", "AllowedCustomerSexes", "AllowedCustomerTypes"});
    detail::ReadIfPresent(j, "AllowedInteractions", s._allowedInteractions);
    detail::ReadIfPresent(j, "AllowedCustomerSexes", s._allowedCustomerSexes);
    detail::ReadIfPresent(j, "AllowedCustomerTypes", s._allowedCustomerTypes);
}

} // namespace CompositionRoot::Settings
