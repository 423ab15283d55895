#include "engine/ui/Sprite.h"

#include "engine/core/Exceptions.h"

#include <map>

namespace Engine {

SpriteRef Sprite::Named(const std::string& name) {
    if (name.empty()) return nullptr;
    static std::map<std::string, SpriteRef> sprites;
    auto& sprite = sprites[name];
    if (!sprite) sprite = std::make_shared<const Sprite>(name);
    return sprite;
}

void from_json(const Json& j, SpriteRef& out) {
    if (j.is_null())
        out = nullptr;
    else if (j.is_string())
        out = Sprite::Named(j.get<std::string>());
    else
        throw ContentException("a sprite is a name, got " + j.dump());
}

} // namespace Engine
