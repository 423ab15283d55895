#include "CompositionRoot/Settings/ActorsSettings.h"

#include "CompositionRoot/Settings/SettingsJson.h"

namespace CompositionRoot::Settings {

void from_json(const Engine::Json& j, ActorsSettings& s) {
    detail::RequireObject(j, "ActorsSettings");
    detail::CheckKeys(j, "ActorsSettings",
                      {"MaleCommonTemplates", "FemaleCommonTemplates", "MaleHandicappedTemplates",
                       "FemaleHandicappedTemplates", "MaleVipTemplates", "FemaleVipTemplates",
                       "PossibleSexes", "PossibleNeeds"});
    detail::ReadIfPresent(j, "MaleCommonTemplates", s._maleCommonTemplates);
    detail::ReadIfPresent(j, "FemaleCommonTemplates", s._femaleCommonTemplates);
    detail::ReadIfPresent(j, "MaleHandicappedTemplates", s._maleHandicappedTemplates);
    detail::ReadIfPresent(j, "FemaleHandicappedTemplates", s._femaleHandicappedTemplates);
    detail::ReadIfPresent(j, "MaleVipTemplates", s._maleVipTemplates);
    detail::ReadIfPresent(j, "FemaleVipTemplates", s._femaleVipTemplates);
    detail::ReadIfPresent(j, "PossibleSexes", s._possibleSexes);
    detail::ReadIfPresent(j, "PossibleNeeds", s._possibleNeeds);
}

} // namespace CompositionRoot::Settings
