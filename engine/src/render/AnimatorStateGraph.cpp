/*
 * Reads an animator's states, default state and transitions from JSON and checks them as it goes.
 * States come first, because the default state and the transitions refer to them by name and are
 * stored as indices into that list. Parameter names are checked against a list the caller has
 * already read. Each failure is raised on the JSON value at fault, so a finished graph has no
 * dangling state names.
 */
#include "engine/render/AnimatorStateGraph.h"

#include "engine/render/Animator.h"

namespace Engine {

namespace {
// The pointer leads into the given vector and is valid only while that vector stays unchanged.
const AnimatorParameter* FindParameter(const std::vector<AnimatorParameter>& parameters,
                                       const std::string& name) {
    for (const auto& p : parameters)
        if (p.name == name) return &p;
    return nullptr;
}

// Looks the name up in the graph as read so far, so all states must have been added before this is
// called.
int RequireState(const AnimatorStateGraph& graph, const JsonValue& value) {
    std::string name = value.As<std::string>();
    int index = graph.Find(name);
    if (index < 0) value.Fail("unknown state " + Quoted(name));
    return index;
}

// The one comparison key a condition carries, checked against its parameter's type.
void ReadComparison(JsonObject& c, const JsonValue& where, AnimatorParameterType type,
                    AnimatorCondition& out) {
    auto equals = c.Find("equals");
    auto greater = c.Find("greater");
    auto less = c.Find("less");
    // Exactly one key is allowed. A range such as 1 < x < 5 takes two conditions on the same
    // parameter, which must both hold.
    if ((equals ? 1 : 0) + (greater ? 1 : 0) + (less ? 1 : 0) != 1)
        where.Fail("a condition needs one of \"equals\", \"greater\" or \"less\"");
    if (type == AnimatorParameterType::Bool) {
        if (!equals) where.Fail("a Bool parameter is compared with \"equals\"");
        // Uses the same 1 and 0 that Animator turns a Bool into when it compares.
        out.threshold = equals->As<bool>() ? 1.f : 0.f;
    } else if (equals) {
        // Bool is already handled and triggers are refused by the caller, so anything but Int here
        // is a Float.
        if (type != AnimatorParameterType::Int)
            where.Fail("a Float parameter is compared with \"greater\" or \"less\"");
        out.threshold = static_cast<float>(equals->As<int>());
    } else {
        // An Int parameter may have a fractional threshold here: with "greater" 2.5, the value 3
        // holds and 2 does not.
        out.threshold = (greater ? *greater : *less).As<float>();
    }
    out.mode = equals ? AnimatorCondition::Mode::Equals
                      : (greater ? AnimatorCondition::Mode::Greater : AnimatorCondition::Mode::Less);
}

AnimatorCondition ReadCondition(const JsonValue& value, const std::vector<AnimatorParameter>& parameters) {
    JsonObject c(value);
    AnimatorCondition condition;
    JsonValue name = c.Require("parameter");
    condition.parameter = name.As<std::string>();
    const AnimatorParameter* parameter = FindParameter(parameters, condition.parameter);
    if (!parameter) name.Fail("unknown parameter " + Quoted(condition.parameter));
    // Taking a transition clears only the trigger named in its "trigger" key, so one used as a
    // condition would stay set.
    if (parameter->type == AnimatorParameterType::Trigger)
        name.Fail("trigger " + Quoted(condition.parameter) + " belongs in \"trigger\", not in a condition");
    ReadComparison(c, value, parameter->type, condition);
    c.Finish();
    return condition;
}

AnimatorTransition ReadTransition(const JsonValue& value, const AnimatorStateGraph& graph,
                                  const std::vector<AnimatorParameter>& parameters) {
    JsonObject t(value);
    AnimatorTransition transition;
    if (auto from = t.Find("from")) transition.from = RequireState(graph, *from);
    transition.to = RequireState(graph, t.Require("to"));
    if (auto trigger = t.Find("trigger")) {
        transition.trigger = trigger->As<std::string>();
        const AnimatorParameter* p = FindParameter(parameters, transition.trigger);
        // A name that exists but belongs to another type is refused as well as an unknown one.
        if (!p || p->type != AnimatorParameterType::Trigger)
            trigger->Fail(Quoted(transition.trigger) + " is not a trigger of this controller");
    }
    if (auto conditions = t.Find("conditions"))
        for (const JsonValue& c : conditions->Items())
            transition.conditions.push_back(ReadCondition(c, parameters));
    if (auto exitTime = t.Find("exitTime")) {
        transition.exitTime = exitTime->As<float>();
        // Zero is allowed and counts as a given exit time in the check below.
        if (*transition.exitTime < 0.f) exitTime->Fail("an exit time is not negative");
    }
    // With none of the three, nothing would hold the transition back and it would be taken on the
    // first update in its source state.
    if (transition.trigger.empty() && transition.conditions.empty() && !transition.exitTime)
        value.Fail("a transition needs a trigger, a condition or an exit time");
    t.Finish();
    return transition;
}
} // namespace

// Gives the index other parts store in place of the name, or -1 if there is no such state.
int AnimatorStateGraph::Find(const std::string& state) const {
    for (size_t i = 0; i < _states.size(); ++i)
        if (_states[i] == state) return static_cast<int>(i);
    return -1;
}

AnimatorStateGraph AnimatorStateGraph::Read(JsonObject& controller,
                                            const std::vector<AnimatorParameter>& parameters) {
    AnimatorStateGraph graph;
    if (auto states = controller.Find("states")) {
        for (const JsonValue& s : states->Items()) {
            std::string name = s.As<std::string>();
            if (name.empty()) s.Fail("a state needs a name");
            // A repeated name could never be reached, since Find returns the first match.
            if (graph.Find(name) >= 0) s.Fail("state " + Quoted(name) + " twice");
            graph._states.push_back(std::move(name));
        }
    }
    // Without a list of states no name can match, so a default state alone is refused.
    if (auto name = controller.Find("defaultState")) graph._defaultState = RequireState(graph, *name);
    if (auto transitions = controller.Find("transitions")) {
        // Even an empty list of transitions is refused when there are no states.
        if (graph.Empty()) transitions->Fail("transitions need states");
        for (const JsonValue& t : transitions->Items())
            graph._transitions.push_back(ReadTransition(t, graph, parameters));
    }
    return graph;
}

} // namespace Engine
