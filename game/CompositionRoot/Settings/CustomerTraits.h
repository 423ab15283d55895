#pragma once
// The three traits that describe a customer. Settings files store them as these numbers.
#include <engine/content/Json.h>

#include <cstdint>

namespace CompositionRoot::Settings {

enum class ENeedType : int32_t { Poo = 0, Pee = 1, Vomit = 2 };
enum class ECustomerSex : int32_t { Male = 0, Female = 1 };
enum class ECustomerType : int32_t { Common = 0, Handicapped = 1, Vip = 2 };

const char* ToString(ENeedType value);
const char* ToString(ECustomerSex value);
const char* ToString(ECustomerType value);

// Read from their numbers; a number outside the enumeration is a content error.
void from_json(const Engine::Json& j, ENeedType& value);
void from_json(const Engine::Json& j, ECustomerSex& value);
void from_json(const Engine::Json& j, ECustomerType& value);
void to_json(Engine::Json& j, ENeedType value);
void to_json(Engine::Json& j, ECustomerSex value);
void to_json(Engine::Json& j, ECustomerType value);

} // namespace CompositionRoot::Settings
