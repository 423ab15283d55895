/*
 * Fills the customer templates and the lists to draw from out of one JSON object. JSON built in
 * code enters through from_json and follows the same rules.
 */
#include "CompositionRoot/Settings/ActorsSettings.h"

#include "CompositionRoot/Settings/SettingsJson.h"

namespace CompositionRoot::Settings {

void Read(const Engine::JsonValue& value, ActorsSettings& s) {
    Engine::JsonObject o(value);
    detail::ReadTemplates(o, "MaleCommonTemplates", s._maleCommonTemplates);
    detail::ReadTemplates(o, "FemaleCommonTemplates", s._femaleCommonTemplates);
    detail::ReadTemplates(o, "MaleHandicappedTemplates", s._maleHandicappedTemplates);
    detail::ReadTemplates(o, "FemaleHandicappedTemplates", s._femaleHandicappedTemplates);
    detail::ReadTemplates(o, "MaleVipTemplates", s._maleVipTemplates);
    detail::ReadTemplates(o, "FemaleVipTemplates", s._femaleVipTemplates);
    // Without this key the default of both sexes stays.
    o.Read("PossibleSexes", s._possibleSexes);
    o.Read("PossibleNeeds", s._possibleNeeds);
    // Last, because it refuses keys that no read above asked for.
    o.Finish();
}

void from_json(const Engine::Json& j, ActorsSettings& s) {
    Engine::ReadJsonFromCode(j, s);
}

} // namespace CompositionRoot::Settings
