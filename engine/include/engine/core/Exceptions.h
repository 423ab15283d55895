#pragma once
// Small exception types that the engine and the game throw for programming errors.
#include <stdexcept>
#include <string>

namespace Engine {

// A value could not be converted to the requested type.
class InvalidCastException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A value that must be present was missing.
class NullReferenceException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ArgumentException : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

class InvalidOperationException : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// A binding is missing or misconfigured in the dependency-injection container.
class DiException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A scene, template or asset file is missing or malformed.
class ContentException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Engine
