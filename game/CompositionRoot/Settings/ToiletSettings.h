#pragma once
// Which customers one toilet serves. An empty list serves nobody.
#include "CompositionRoot/Settings/CustomerTraits.h"

#include <engine/content/JsonFwd.h>

#include <vector>

namespace Engine {
class JsonValue;
}

namespace CompositionRoot::Settings {

class ToiletSettings {
public:
    ToiletSettings() = default;
    ToiletSettings(std::vector<ENeedType> allowedInteractions, std::vector<ECustomerSex> allowedCustomerSexes,
                   std::vector<ECustomerType> allowedCustomerTypes)
        : _allowedInteractions(std::move(allowedInteractions)),
          _allowedCustomerSexes(std::move(allowedCustomerSexes)),
          _allowedCustomerTypes(std::move(allowedCustomerTypes)) {}

    const std::vector<ENeedType>& AllowedInteractions() const { return _allowedInteractions; }
    const std::vector<ECustomerSex>& AllowedCustomerSexes() const { return _allowedCustomerSexes; }
    const std::vector<ECustomerType>& AllowedCustomerTypes() const { return _allowedCustomerTypes; }

    // Type, then sex, then need; the first that is not allowed decides.
    bool AppropriateFor(ECustomerType customerType, ECustomerSex customerSex, ENeedType needType) const;

    // Reads the customer's plain traits CustomerType, CustomerSex and NeedType (accessors or
    // fields), never its observable Need.
    template <class TCustomer> bool AppropriateFor(const TCustomer& customer) const {
        if constexpr (requires { customer.CustomerType(); })
            return AppropriateFor(customer.CustomerType(), customer.CustomerSex(), customer.NeedType());
        else
            return AppropriateFor(customer.CustomerType, customer.CustomerSex, customer.NeedType);
    }

    friend void Read(const Engine::JsonValue& value, ToiletSettings& settings);

private:
    std::vector<ENeedType> _allowedInteractions;
    std::vector<ECustomerSex> _allowedCustomerSexes;
    std::vector<ECustomerType> _allowedCustomerTypes;
};

// Reads JSON built in code by the rules of the settings files.
void from_json(const Engine::Json& j, ToiletSettings& settings);

} // namespace CompositionRoot::Settings
