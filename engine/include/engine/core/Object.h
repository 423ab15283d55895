#pragma once
// Base of everything the runtime owns and can destroy: game objects and components.
#include <memory>
#include <string>

namespace Engine {

class Object {
public:
    Object() = default;
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& Name() const { return _name; }
    void Name(std::string name) { _name = std::move(name); }

    // Weak references watch this token; it expires when the object's memory is freed.
    std::weak_ptr<void> AliveToken() const {
        if (!_alive) _alive = std::make_shared<char>(0);
        return _alive;
    }

private:
    std::string _name;
    // Made when first watched: most components never are, and a level holds thousands.
    mutable std::shared_ptr<char> _alive;
};

} // namespace Engine
