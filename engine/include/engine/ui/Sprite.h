#pragma once
// A sprite known by name; the front end finds the picture for the name. Sprites with the same
// name are the same object, so they compare by pointer as well as by name.

#include <memory>
#include <string>

namespace Engine {

class JsonValue;

class Sprite {
public:
    explicit Sprite(std::string name) : _name(std::move(name)) {}
    const std::string& Name() const { return _name; }

    // The one sprite with this name; null for an empty name.
    static std::shared_ptr<const Sprite> Named(const std::string& name);

private:
    std::string _name;
};

using SpriteRef = std::shared_ptr<const Sprite>;

// A scene field: a sprite name, or null / "" for none.
void Read(const JsonValue& value, SpriteRef& out);

} // namespace Engine
