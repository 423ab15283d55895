#pragma once
// Strict reading of JSON members for save records and settings assets: a missing member keeps
// its default, a member of the wrong type or out of range is an error naming the member.
#include <engine/core/Exceptions.h>
#include <engine/content/Json.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace Model::Data {

// A file holds a value that its record cannot take.
class JsonFormatException : public Engine::ContentException {
public:
    using Engine::ContentException::ContentException;
};

// Throws JsonFormatException unless j is an object; `what` names it in the message.
void RequireObject(const Engine::Json& j, std::string_view what);

// Each reads object[key] into out when the key is present, and leaves out unchanged otherwise.
void ReadMember(const Engine::Json& object, const char* key, int32_t& out);
void ReadMember(const Engine::Json& object, const char* key, bool& out);
void ReadMember(const Engine::Json& object, const char* key, std::string& out);
// Any finite number that a float can hold.
void ReadMember(const Engine::Json& object, const char* key, float& out);

} // namespace Model::Data
