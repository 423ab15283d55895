#pragma once
// The states of an animator controller and the transitions between them, read from the
// controller file beside its parameters:
//
//   "states": ["Idle", "Walk", "Clean"],
//   "defaultState": "Idle",
//   "transitions": [
//     {"to": "Walk", "trigger": "Walk"},
//     {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "Speed", "less": 0.1}]},
//     {"from": "Clean", "to": "Idle", "exitTime": 0.5,
//      "conditions": [{"parameter": "Busy", "equals": false}]}]
//
// A transition without "from" leaves any state. It is taken when its trigger is set, every
// condition holds and, with an exit time, the current state has played that many game seconds.
// Conditions: a Bool parameter "equals" true or false; a Float "greater" or "less" than a
// number; an Int "greater", "less" or "equals". The default state is the first unless named.
#include "engine/content/JsonValue.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine {

struct AnimatorParameter;

struct AnimatorCondition {
    enum class Mode { Equals, Greater, Less };
    std::string parameter;
    Mode mode = Mode::Equals;
    float threshold = 0.f; // a Bool compares against 0 or 1
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;
    int to = 0;
    std::string trigger; // empty: none
    std::vector<AnimatorCondition> conditions;
    std::optional<float> exitTime;
};

class AnimatorStateGraph {
public:
    bool Empty() const { return _states.empty(); }
    const std::vector<std::string>& States() const { return _states; }
    int DefaultState() const { return _defaultState; }
    const std::vector<AnimatorTransition>& Transitions() const { return _transitions; }
    // The index of a state, or -1.
    int Find(const std::string& state) const;

    // Reads "states", "defaultState" and "transitions" from a controller file. Throws
    // ContentException on an unknown state or parameter, a condition that does not suit its
    // parameter's type, or a transition with nothing to wait for (it would fire every frame).
    static AnimatorStateGraph Read(JsonObject& controller, const std::vector<AnimatorParameter>& parameters);

private:
    std::vector<std::string> _states;
    int _defaultState = 0;
    std::vector<AnimatorTransition> _transitions;
};

} // namespace Engine
