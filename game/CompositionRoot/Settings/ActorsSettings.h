#pragma once
// What customers are made of: a template list per sex and type, and the sexes and needs a new
// customer draws from (uniformly over list positions).
#include "CompositionRoot/Settings/CustomerTraits.h"

#include <engine/content/JsonFwd.h>
#include <engine/content/PrefabRef.h>

#include <vector>

namespace Engine {
class JsonValue;
}

namespace CompositionRoot::Settings {

class ActorsSettings {
public:
    const std::vector<Engine::PrefabRef>& MaleCommonTemplates() const { return _maleCommonTemplates; }
    const std::vector<Engine::PrefabRef>& FemaleCommonTemplates() const { return _femaleCommonTemplates; }
    const std::vector<Engine::PrefabRef>& MaleHandicappedTemplates() const {
        return _maleHandicappedTemplates;
    }
    const std::vector<Engine::PrefabRef>& FemaleHandicappedTemplates() const {
        return _femaleHandicappedTemplates;
    }
    const std::vector<Engine::PrefabRef>& MaleVipTemplates() const { return _maleVipTemplates; }
    const std::vector<Engine::PrefabRef>& FemaleVipTemplates() const { return _femaleVipTemplates; }
    const std::vector<ECustomerSex>& PossibleSexes() const { return _possibleSexes; }
    const std::vector<ENeedType>& PossibleNeeds() const { return _possibleNeeds; }

    friend void Read(const Engine::JsonValue& value, ActorsSettings& settings);

private:
    std::vector<Engine::PrefabRef> _maleCommonTemplates;
    std::vector<Engine::PrefabRef> _femaleCommonTemplates;
    std::vector<Engine::PrefabRef> _maleHandicappedTemplates;
    std::vector<Engine::PrefabRef> _femaleHandicappedTemplates;
    std::vector<Engine::PrefabRef> _maleVipTemplates;
    std::vector<Engine::PrefabRef> _femaleVipTemplates;
    std::vector<ECustomerSex> _possibleSexes{ECustomerSex::Female, ECustomerSex::Male};
    std::vector<ENeedType> _possibleNeeds{ENeedType::Pee, ENeedType::Poo, ENeedType::Vomit};
};

// Reads JSON built in code by the rules of the settings files.
void from_json(const Engine::Json& j, ActorsSettings& settings);

} // namespace CompositionRoot::Settings
