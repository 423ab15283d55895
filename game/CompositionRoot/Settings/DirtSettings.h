#pragma once
// The dirt objects a customer who gave up waiting leaves on its queue place, one per need.
#include <engine/content/JsonFwd.h>
#include <engine/content/PrefabRef.h>

namespace Engine {
class JsonValue;
}

namespace CompositionRoot::Settings {

class DirtSettings {
public:
    const Engine::PrefabRef& Poop() const { return _poop; }
    const Engine::PrefabRef& Pee() const { return _pee; }
    const Engine::PrefabRef& Vomit() const { return _vomit; }

    friend void Read(const Engine::JsonValue& value, DirtSettings& settings);

private:
    Engine::PrefabRef _poop;
    Engine::PrefabRef _pee;
    Engine::PrefabRef _vomit;
};

// Reads JSON built in code by the rules of the settings files.
void from_json(const Engine::Json& j, DirtSettings& settings);

} // namespace CompositionRoot::Settings
