/*
 * Runs a state machine per Animator over a shared, constant controller. The controller holds the
 * parameters and the state graph, and resolves the parameter names in transitions to indices once,
 * so updates compare no strings. Each Animator keeps its own values, in the same order as the
 * controller's parameters, plus its current state and the time spent there. SyncValues rebuilds
 * these when the controller has changed, and must run before they are used. A running count of set
 * triggers lets Update pass over transitions that need one.
 */
#include "engine/render/Animator.h"

#include "engine/content/Assets.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/flow/Time.h"

#include <filesystem>

namespace Engine {

namespace {
// The match is exact, so "float" in lower case is refused.
AnimatorParameterType ParseType(const JsonValue& value) {
    std::string s = value.As<std::string>();
    if (s == "Float") return AnimatorParameterType::Float;
    if (s == "Int") return AnimatorParameterType::Int;
    if (s == "Bool") return AnimatorParameterType::Bool;
    if (s == "Trigger") return AnimatorParameterType::Trigger;
    value.Fail("unknown parameter type " + Quoted(s) + " (Bool, Float, Int or Trigger)");
}

// Needs param.type to be set already: it decides both how the JSON value is read and which default
// field is written.
void ReadDefault(const JsonValue& value, AnimatorParameter& param) {
    switch (param.type) {
    case AnimatorParameterType::Float:
        param.defaultFloat = value.As<float>();
        break;
    case AnimatorParameterType::Int:
        param.defaultInt = value.As<int>();
        break;
    case AnimatorParameterType::Bool:
        param.defaultBool = value.As<bool>();
        break;
    case AnimatorParameterType::Trigger:
        value.Fail("trigger '" + param.name + "' cannot have a default");
    }
}

AnimatorParameter ReadParameter(const JsonValue& value, const std::vector<AnimatorParameter>& earlier) {
    JsonObject p(value);
    AnimatorParameter param;
    JsonValue name = p.Require("name");
    param.name = name.As<std::string>();
    param.type = ParseType(p.Require("type"));
    if (param.name.empty()) name.Fail("a parameter needs a name");
    // Names must be unique because lookups return the first match, which would hide a second
    // parameter of the same name.
    for (const auto& other : earlier)
        if (other.name == param.name) name.Fail("parameter " + Quoted(param.name) + " twice");
    if (auto v = p.Find("default")) ReadDefault(*v, param);
    p.Finish();
    return param;
}
} // namespace

const char* ToString(AnimatorParameterType type) {
    switch (type) {
    case AnimatorParameterType::Float:
        return "Float";
    case AnimatorParameterType::Int:
        return "Int";
    case AnimatorParameterType::Bool:
        return "Bool";
    case AnimatorParameterType::Trigger:
        return "Trigger";
    }
    // Reached only when the value is none of the enumerators above.
    return "?";
}

// Builds _keys in step with the graph's transitions, so _keys[i] belongs to transition i. A
// parameter name that is not found becomes kUnknown instead of an error, and a transition that
// needs it then never holds.
AnimatorController::AnimatorController(std::string name, std::vector<AnimatorParameter> parameters,
                                       AnimatorStateGraph graph)
    : _name(std::move(name)), _parameters(std::move(parameters)), _graph(std::move(graph)) {
    auto place = [this](const std::string& parameter) {
        int i = IndexOf(parameter);
        return i < 0 ? kUnknown : i;
    };
    for (const auto& transition : _graph.Transitions()) {
        TransitionKeys keys;
        if (!transition.trigger.empty()) keys.trigger = place(transition.trigger);
        for (const auto& condition : transition.conditions) keys.conditions.push_back(place(condition.parameter));
        // Before the push below, _keys.size() is the index of this transition. Going in graph
        // order keeps the priority of transitions in the shorter list.
        if (keys.trigger == kNoTrigger) _untriggered.push_back(_keys.size());
        _keys.push_back(std::move(keys));
    }
}

// The pointer leads into the controller's own list, so it must not outlive the controller.
const AnimatorParameter* AnimatorController::Find(const std::string& name) const {
    int i = IndexOf(name);
    return i < 0 ? nullptr : &_parameters[static_cast<size_t>(i)];
}

int AnimatorController::IndexOf(const std::string& name) const {
    for (size_t i = 0; i < _parameters.size(); ++i)
        if (_parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

AnimatorControllerRef AnimatorController::FromAsset(const JsonValue& root) {
    JsonObject d(root);
    std::vector<AnimatorParameter> parameters;
    // Each parameter is checked against those before it, and the whole list must be ready before
    // the graph is read, because transitions and conditions are validated against it.
    if (auto list = d.Find("parameters"))
        for (const JsonValue& p : list->Items())
            parameters.push_back(ReadParameter(p, parameters));
    AnimatorStateGraph graph = AnimatorStateGraph::Read(d, parameters);
    d.Finish();
    // The controller is named after its file without the extension: animators/Hero.json gives
    // "Hero".
    return std::make_shared<const AnimatorController>(std::filesystem::path(root.File()).stem().string(),
                                                      std::move(parameters), std::move(graph));
}

AnimatorControllerRef AnimatorController::Load(const std::string& relative) {
    return Assets::Load<AnimatorController>(relative);
}

void Read(const JsonValue& value, AnimatorControllerRef& out) {
    out = ReadAssetReference<AnimatorController>(value, "an animator controller", "animators/X.json");
}

void Animator::Reflect(TypeBuilder<Animator>& t) {
    t.Field("_controller", &Animator::_controller);
}

void Animator::Controller(AnimatorControllerRef controller) {
    _controller = std::move(controller);
    // Forgetting which controller the values belong to makes SyncValues start over even if the
    // same controller is assigned again, so its defaults and default state come back.
    _valuesFor = nullptr;
    SyncValues();
}

// Can be called from const getters, so the members it rebuilds are written from a const method.
void Animator::SyncValues() const {
    // Compares the controllers rather than relying on the setter, since _controller is also a
    // reflected field. Without a controller, values left from an earlier one still have to be
    // cleared.
    if (_valuesFor == _controller && (_controller || _values.empty())) return;
    _values.clear();
    _valuesFor = _controller;
    _state = _controller ? _controller->Graph().DefaultState() : 0;
    _stateTime = 0.f;
    // Must be zeroed before the loop, which counts the triggers that start out set.
    _setTriggers = 0;
    if (!_controller) return;
    for (const auto& p : _controller->Parameters()) {
        // The flag starts as false so that SetTriggerValue sees a change and counts a trigger
        // whose default is true. Filling it in here would leave the count one short.
        _values.push_back(Value{p.type, p.defaultFloat, p.defaultInt, false});
        if (p.type == AnimatorParameterType::Trigger) SetTriggerValue(_values.back(), p.defaultBool);
        else _values.back().b = p.defaultBool;
    }
}

// Keeps _setTriggers equal to the number of triggers that are set: setting one twice adds 1 only
// once. Change a trigger's flag only through here, or Update may pass over transitions that are
// due.
void Animator::SetTriggerValue(Value& value, bool set) const {
    if (value.b != set) _setTriggers += set ? 1 : -1;
    value.b = set;
}

// Finds a parameter's value by name and type. An unknown name or a wrong type logs a warning and
// gives null, upon which setters do nothing and getters return false or 0.
Animator::Value* Animator::Find(const std::string& name, AnimatorParameterType wanted,
                                const char* operation) const {
    SyncValues();
    int i = _controller ? _controller->IndexOf(name) : -1;
    // A lambda, so the text is built only when there is a warning. It leaves the quote around the
    // name open for the messages below to close.
    auto owner = [&] { return "Animator on '" + gameObject().Name() + "': " + operation + ": parameter '" + name; };
    if (i < 0) {
        Log::Warning(owner() + "' does not exist" + (_controller ? "" : " (no controller)"));
        return nullptr;
    }
    Value& value = _values[static_cast<size_t>(i)];
    if (value.type != wanted) {
        Log::Warning(owner() + "' is a " + ToString(value.type) + ", not a " + ToString(wanted));
        return nullptr;
    }
    return &value;
}

void Animator::SetTrigger(const std::string& name) {
    if (Value* v = Find(name, AnimatorParameterType::Trigger, "SetTrigger")) {
        SetTriggerValue(*v, true);
        // Added on each successful call, even if the trigger was already set, unlike the count,
        // which rises only on a change.
        _fired.push_back(name);
    }
}

void Animator::ResetTrigger(const std::string& name) {
    if (Value* v = Find(name, AnimatorParameterType::Trigger, "ResetTrigger")) SetTriggerValue(*v, false);
}

bool Animator::IsTriggerSet(const std::string& name) const {
    Value* v = Find(name, AnimatorParameterType::Trigger, "IsTriggerSet");
    return v && v->b;
}

// Reads and clears in one step: after one SetTrigger the first call returns true and a second
// returns false.
bool Animator::ConsumeTrigger(const std::string& name) {
    Value* v = Find(name, AnimatorParameterType::Trigger, "ConsumeTrigger");
    if (!v || !v->b) return false;
    SetTriggerValue(*v, false);
    return true;
}

void Animator::SetBool(const std::string& name, bool value) {
    if (Value* v = Find(name, AnimatorParameterType::Bool, "SetBool")) v->b = value;
}

bool Animator::GetBool(const std::string& name) const {
    Value* v = Find(name, AnimatorParameterType::Bool, "GetBool");
    return v && v->b;
}

void Animator::SetFloat(const std::string& name, float value) {
    if (Value* v = Find(name, AnimatorParameterType::Float, "SetFloat")) v->f = value;
}

float Animator::GetFloat(const std::string& name) const {
    Value* v = Find(name, AnimatorParameterType::Float, "GetFloat");
    return v ? v->f : 0.f;
}

void Animator::SetInteger(const std::string& name, int value) {
    if (Value* v = Find(name, AnimatorParameterType::Int, "SetInteger")) v->i = value;
}

int Animator::GetInteger(const std::string& name) const {
    Value* v = Find(name, AnimatorParameterType::Int, "GetInteger");
    return v ? v->i : 0;
}

const std::string& Animator::CurrentState() const {
    // The function returns a reference, so the empty name needs storage that outlives the call.
    static const std::string none;
    SyncValues();
    if (!_controller || _controller->Graph().Empty()) return none;
    return _controller->Graph().States()[static_cast<size_t>(_state)];
}

float Animator::StateTime() const {
    SyncValues();
    return _stateTime;
}

void Animator::Update() {
    float dt = Time::DeltaTime();
    // Without elapsed time no transition is taken either, so triggers set meanwhile stay set until
    // time moves on. Written this way round, the test also stops on NaN.
    if (!(dt > 0.f)) return;
    SyncValues();
    if (!_controller || _controller->Graph().Empty()) return;
    _stateTime += dt;
    const auto& transitions = _controller->Graph().Transitions();
    const auto& keys = _controller->Keys();
    // The callers stop at the first success, so an update takes at most one transition and earlier
    // ones in the graph win.
    auto tryTake = [&](size_t i) {
        if (!Holds(transitions[i], keys[i])) return false;
        Take(transitions[i], keys[i]);
        return true;
    };
    // Without a trigger set the first that holds is among those that need none, in the same order.
    if (_setTriggers == 0) {
        for (size_t i : _controller->Untriggered())
            if (tryTake(i)) return;
        return;
    }
    for (size_t i = 0; i < transitions.size(); ++i)
        if (tryTake(i)) return;
}

// A transition into the state already held needs a trigger: conditions alone would re-enter it
// every frame.
bool Animator::Holds(const AnimatorTransition& transition, const AnimatorController::TransitionKeys& keys) const {
    if (transition.from != AnimatorTransition::kAnyState && transition.from != _state) return false;
    if (transition.to == _state && keys.trigger == AnimatorController::kNoTrigger) return false;
    // With an exit time of 0.5, a state time of 0.4 is too early and exactly 0.5 is enough.
    if (transition.exitTime && _stateTime < *transition.exitTime) return false;
    // A trigger the controller lacks must block the transition here, because the next line lets
    // negative keys through as needing no trigger.
    if (keys.trigger == AnimatorController::kUnknown) return false;
    if (keys.trigger >= 0 && !_values[static_cast<size_t>(keys.trigger)].b) return false;
    // All conditions must hold together; an empty list passes.
    for (size_t i = 0; i < transition.conditions.size(); ++i)
        if (!Holds(transition.conditions[i], keys.conditions[i])) return false;
    return true;
}

// A condition on a parameter the controller lacks never holds.
bool Animator::Holds(const AnimatorCondition& condition, int parameter) const {
    if (parameter < 0) return false;
    const Value& v = _values[static_cast<size_t>(parameter)];
    // Values of each type are compared as floats, with a Bool as 1 or 0, so Equals with threshold
    // 1 matches true.
    float value = v.type == AnimatorParameterType::Float ? v.f
                  : v.type == AnimatorParameterType::Int ? static_cast<float>(v.i)
                                                         : (v.b ? 1.f : 0.f);
    switch (condition.mode) {
    case AnimatorCondition::Mode::Equals:
        return value == condition.threshold;
    case AnimatorCondition::Mode::Greater:
        return value > condition.threshold;
    case AnimatorCondition::Mode::Less:
        return value < condition.threshold;
    }
    return false;
}

// Clears only the trigger this transition used; other set triggers wait for a later update. The
// time restarts even when the target is the current state.
void Animator::Take(const AnimatorTransition& transition, const AnimatorController::TransitionKeys& keys) {
    if (keys.trigger >= 0) SetTriggerValue(_values[static_cast<size_t>(keys.trigger)], false);
    _state = transition.to;
    _stateTime = 0.f;
}

bool Animator::HasParameter(const std::string& name) const {
    SyncValues();
    return _controller && _controller->IndexOf(name) >= 0;
}

} // namespace Engine
