#pragma once
// Animation state the front end plays: an animator controller asset lists the parameters
// (bool, float, int and triggers), and the Animator component holds their current values.
//
// Controller file: {"parameters": [{"name": "Walk", "type": "Trigger"},
//                                  {"name": "Speed", "type": "Float", "default": 1}]}
// Types are "Bool", "Float", "Int" and "Trigger". A trigger stays set until ResetTrigger (or
// until the front end consumes it); every SetTrigger is also recorded in FiredTriggers().
// Using a parameter the controller does not have, or as the wrong type, logs a warning and
// changes nothing, as engines do.
#include "engine/content/Files.h"
#include "engine/core/Component.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class JsonValue;
template <class T> class TypeBuilder;

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

const char* ToString(AnimatorParameterType type);

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.f;
    int defaultInt = 0;
    bool defaultBool = false;
};

class AnimatorController {
public:
    AnimatorController() = default;
    AnimatorController(std::string name, std::vector<AnimatorParameter> parameters);

    const std::string& Name() const { return _name; }
    const std::vector<AnimatorParameter>& Parameters() const { return _parameters; }
    const AnimatorParameter* Find(const std::string& name) const;

    // A controller file, named after the file; throws ContentException on a wrong shape, an
    // unknown type or key, or a repeated name.
    static constexpr FileKind kAssetKind = FileKind::Animator;
    static std::shared_ptr<const AnimatorController> FromAsset(const JsonValue& root);
    // The shared controller at a content path (Assets::Load).
    static std::shared_ptr<const AnimatorController> Load(const std::string& relative);

private:
    std::string _name;
    std::vector<AnimatorParameter> _parameters;
};

using AnimatorControllerRef = std::shared_ptr<const AnimatorController>;

// A scene field naming a controller: "animators/X.json" or {"asset": "animators/X.json"}.
void Read(const JsonValue& value, AnimatorControllerRef& out);

class Animator : public Component {
public:
    static void Reflect(TypeBuilder<Animator>& t);

    const AnimatorController* Controller() const { return _controller.get(); }
    // A new controller starts from its parameters' defaults; the trigger record is kept.
    void Controller(AnimatorControllerRef controller);

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const;
    // Clears a set trigger and reports whether it was set (the front end's state graph takes it).
    bool ConsumeTrigger(const std::string& name);

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;

    bool HasParameter(const std::string& name) const;

    // Every SetTrigger of a known trigger, in order.
    const std::vector<std::string>& FiredTriggers() const { return _fired; }
    void ClearFiredTriggers() { _fired.clear(); }

private:
    struct Value {
        AnimatorParameterType type;
        float f = 0.f;
        int i = 0;
        bool b = false;
    };
    // The value of a parameter of the wanted type, or null after logging why not.
    Value* Find(const std::string& name, AnimatorParameterType wanted, const char* operation) const;
    void SyncValues() const;

    AnimatorControllerRef _controller;
    // Built from the controller on first use, so a field written by a loader takes effect too.
    mutable std::map<std::string, Value> _values;
    mutable AnimatorControllerRef _valuesFor;
    std::vector<std::string> _fired;
};

} // namespace Engine
