#include "CompositionRoot/Settings/GameSettings.h"

#include "Model/Data/JsonFields.h"

#include <engine/content/Assets.h>

namespace CompositionRoot::Settings {

void from_json(const Engine::Json& j, GameSettings& s) {
    Model::Data::RequireObject(j, "game settings");
    s.Levels.clear();
    auto it = j.find("Levels");
    if (it == j.end()) return;
    if (!it->is_array())
        throw Model::Data::JsonFormatException("'Levels': expected a list of level settings assets");
    for (size_t i = 0; i < it->size(); ++i) {
        const Engine::Json& entry = (*it)[i];
        std::string where = "Levels[" + std::to_string(i) + "]";
        if (!entry.is_object() || !entry.contains("asset") || !entry["asset"].is_string())
            throw Model::Data::JsonFormatException(where +
                                                   ": expected {\"asset\": \"settings/<level>.json\"}");
        std::string asset = entry["asset"].get<std::string>();
        const LevelSettings& level = Engine::Assets::Settings<LevelSettings>(asset);
        if (level.SceneName().empty())
            throw Model::Data::JsonFormatException(where + " (" + asset + "): no SceneName");
        s.Levels.push_back(&level);
    }
}

} // namespace CompositionRoot::Settings
