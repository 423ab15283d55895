#pragma once
// Animation state the front end plays: an animator controller asset lists the parameters
// (bool, float, int and triggers) and a graph of states (AnimatorStateGraph.h); the Animator
// component holds the parameters' current values and the state it is in.
//
// Controller file: {"parameters": [{"name": "Walk", "type": "Trigger"},
//                                  {"name": "Speed", "type": "Float", "default": 1}],
//                   "states": [...], "defaultState": "...", "transitions": [...]}
// Types are "Bool", "Float", "Int" and "Trigger". A trigger stays set until a transition takes
// it or ResetTrigger clears it; every SetTrigger is also recorded in FiredTriggers(). Using a
// parameter the controller does not have, or as the wrong type, logs a warning and changes
// nothing, as engines do.
//
// The graph advances in Update by game time, in every run (the front end only reads the state):
// at most one transition a frame, the first in file order whose trigger, conditions and exit
// time hold. A frame of no game time (time scale 0) changes nothing.
#include "engine/content/Files.h"
#include "engine/core/Component.h"
#include "engine/render/AnimatorStateGraph.h"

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
    AnimatorController(std::string name, std::vector<AnimatorParameter> parameters,
                       AnimatorStateGraph graph = {});

    const std::string& Name() const { return _name; }
    const std::vector<AnimatorParameter>& Parameters() const { return _parameters; }
    const AnimatorParameter* Find(const std::string& name) const;
    // The parameter's place in Parameters(), or -1.
    int IndexOf(const std::string& name) const;
    const AnimatorStateGraph& Graph() const { return _graph; }

    // A transition's parameters by place, worked out once so that frames compare no names.
    static constexpr int kNoTrigger = -1;
    static constexpr int kUnknown = -2; // names a parameter this controller does not have
    struct TransitionKeys {
        int trigger = kNoTrigger;
        std::vector<int> conditions; // kUnknown where the parameter is missing
    };
    // One per transition of the graph, in its order.
    const std::vector<TransitionKeys>& Keys() const { return _keys; }

    // A controller file, named after the file; throws ContentException on a wrong shape, an
    // unknown type or key, or a repeated name.
    static constexpr FileKind kAssetKind = FileKind::Animator;
    static std::shared_ptr<const AnimatorController> FromAsset(const JsonValue& root);
    // The shared controller at a content path (Assets::Load).
    static std::shared_ptr<const AnimatorController> Load(const std::string& relative);

private:
    std::string _name;
    std::vector<AnimatorParameter> _parameters;
    AnimatorStateGraph _graph;
    std::vector<TransitionKeys> _keys;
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
    // Clears a set trigger and reports whether it was set.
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

    // The state's name; empty for a controller without states. A new controller starts in its
    // default state.
    const std::string& CurrentState() const;
    // Game seconds spent in the current state.
    float StateTime() const;

protected:
    void Update() override;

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
    bool Holds(const AnimatorTransition& transition, const AnimatorController::TransitionKeys& keys) const;
    bool Holds(const AnimatorCondition& condition, int parameter) const;
    void Take(const AnimatorTransition& transition, const AnimatorController::TransitionKeys& keys);

    AnimatorControllerRef _controller;
    // Built from the controller on first use, so a field written by a loader takes effect too.
    mutable std::vector<Value> _values; // by the parameter's place in the controller
    mutable AnimatorControllerRef _valuesFor;
    mutable int _state = 0;
    mutable float _stateTime = 0.f;
    std::vector<std::string> _fired;
};

} // namespace Engine
