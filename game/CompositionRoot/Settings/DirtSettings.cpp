/*
 * Fills the three dirt references from one JSON object.
 */
#include "CompositionRoot/Settings/DirtSettings.h"

#include <engine/content/JsonValue.h>

namespace CompositionRoot::Settings {

void Read(const Engine::JsonValue& value, DirtSettings& s) {
    Engine::JsonObject o(value);
    // The key is Poop, although ENeedType spells the need Poo.
    o.Read("Poop", s._poop);
    o.Read("Pee", s._pee);
    o.Read("Vomit", s._vomit);
    o.Finish();
}

void from_json(const Engine::Json& j, DirtSettings& s) {
    Engine::ReadJsonFromCode(j, s);
}

} // namespace CompositionRoot::Settings
