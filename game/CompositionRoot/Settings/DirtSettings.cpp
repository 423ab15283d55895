#include "CompositionRoot/Settings/DirtSettings.h"

#include "CompositionRoot/Settings/SettingsJson.h"

namespace CompositionRoot::Settings {

void from_json(const Engine::Json& j, DirtSettings& s) {
    detail::RequireObject(j, "DirtSettings");
    detail::CheckKeys(j, "DirtSettings", {"Poop", "Pee", "Vomit"});
    detail::ReadIfPresent(j, "Poop", s._poop);
    detail::ReadIfPresent(j, "Pee", s._pee);
    detail::ReadIfPresent(j, "Vomit", s._vomit);
}

} // namespace CompositionRoot::Settings
