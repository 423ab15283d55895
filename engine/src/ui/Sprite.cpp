/*
 * Hands out one shared, immutable sprite per name and reads sprite references from JSON.
 */
#include "engine/ui/Sprite.h"

#include "engine/content/Json.h"
#include "engine/content/JsonValue.h"

#include <map>

namespace Engine {

SpriteRef Sprite::Named(const std::string& name) {
    if (name.empty()) return nullptr;
    // Entries are not removed, so a name keeps yielding the same pointer.
    static std::map<std::string, SpriteRef> sprites;
    auto& sprite = sprites[name];
    if (!sprite) sprite = std::make_shared<const Sprite>(name);
    return sprite;
}

void Read(const JsonValue& value, SpriteRef& out) {
    if (!value.IsNull() && !value.Raw().is_string()) value.Fail("a sprite is a name, got " + Excerpt(value.Raw()));
    // JSON null and an empty name both give no sprite.
    out = value.IsNull() ? nullptr : Sprite::Named(value.As<std::string>());
}

} // namespace Engine
