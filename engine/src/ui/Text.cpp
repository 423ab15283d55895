/*
 * Registers the text component's fields for reflection, each under its member's own name, which
 * ties stored names to these strings.
 */
#include "engine/ui/Text.h"

#include "engine/content/ComponentRegistry.h"

namespace Engine {

void Text::Reflect(TypeBuilder<Text>& t) {
    t.Field("_text", &Text::_text)
        .Field("_font", &Text::_font)
        .Field("_fontSize", &Text::_fontSize)
        .Field("_color", &Text::_color)
        .Field("_alignment", &Text::_alignment)
        .Field("_raycastTarget", &Text::_raycastTarget);
}

} // namespace Engine
