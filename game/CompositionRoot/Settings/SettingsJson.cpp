/*
 * Both readers leave the caller's value alone when the key is absent, and assign the output as
 * their last step, from a local copy.
 */
#include "CompositionRoot/Settings/SettingsJson.h"

namespace CompositionRoot::Settings::detail {

void ReadTemplates(Engine::JsonObject& object, const char* key, std::vector<Engine::PrefabRef>& out) {
    auto list = object.Find(key);
    if (!list) return;
    std::vector<Engine::PrefabRef> templates;
    for (const Engine::JsonValue& item : list->Items()) {
        if (item.IsNull()) item.Fail("a template list may not hold null");
        templates.push_back(item.As<Engine::PrefabRef>());
    }
    out = std::move(templates);
}

void ReadPositive(Engine::JsonObject& object, const char* key, float& out) {
    auto value = object.Find(key);
    if (!value) return;
    float factor = value->As<float>();
    // The negated comparison also catches NaN, for which a plain "factor <= 0" would be false.
    if (!(factor > 0.f)) value->Fail("must be a positive number");
    out = factor;
}

} // namespace CompositionRoot::Settings::detail
