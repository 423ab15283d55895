/*
 * Gives the customer traits readable names. The returned strings are literals, so callers never
 * free them.
 */
#include "CompositionRoot/Settings/CustomerTraits.h"

namespace CompositionRoot::Settings {

const char* ToString(ENeedType value) {
    switch (value) {
    case ENeedType::Poo:
        return "Poo";
    case ENeedType::Pee:
        return "Pee";
    case ENeedType::Vomit:
        return "Vomit";
    }
    // Reached only by a number outside the enumeration, such as 7 cast to ENeedType. A new
    // enumerator needs its own case, or it ends here too.
    return "?";
}

const char* ToString(ECustomerSex value) {
    switch (value) {
    case ECustomerSex::Male:
        return "Male";
    case ECustomerSex::Female:
        return "Female";
    }
    return "?";
}

const char* ToString(ECustomerType value) {
    switch (value) {
    case ECustomerType::Common:
        return "Common";
    case ECustomerType::Handicapped:
        return "Handicapped";
    case ECustomerType::Vip:
        return "Vip";
    }
    return "?";
}

} // namespace CompositionRoot::Settings
