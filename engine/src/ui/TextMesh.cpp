/*
 * Registers the text mesh's fields for reflection under their member names, with a character size
 * and an anchor beside the font settings.
 */
#include "engine/ui/TextMesh.h"

#include "engine/content/ComponentRegistry.h"

namespace Engine {

void TextMesh::Reflect(TypeBuilder<TextMesh>& t) {
    t.Field("_text", &TextMesh::_text)
        .Field("_font", &TextMesh::_font)
        .Field("_fontSize", &TextMesh::_fontSize)
        .Field("_characterSize", &TextMesh::_characterSize)
        .Field("_color", &TextMesh::_color)
        .Field("_anchor", &TextMesh::_anchor)
        .Field("_alignment", &TextMesh::_alignment);
}

} // namespace Engine
