#include "engine/render/Animator.h"

#include "engine/content/Assets.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <filesystem>

namespace Engine {

namespace {
std::map<std::string, AnimatorControllerRef>& Cache() {
    static std::map<std::string, AnimatorControllerRef> cache;
    return cache;
}

AnimatorParameterType ParseType(const std::string& s) {
    if (s == "Float") return AnimatorParameterType::Float;
    if (s == "Int") return AnimatorParameterType::Int;
    if (s == "Bool") return AnimatorParameterType::Bool;
    if (s == "Trigger") return AnimatorParameterType::Trigger;
    throw ContentException("unknown parameter type '" + s + "' (Bool, Float, Int or Trigger)");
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
    return "?";
}

AnimatorController::AnimatorController(std::string name, std::vector<AnimatorParameter> parameters)
    : _name(std::move(name)), _parameters(std::move(parameters)) {}

const AnimatorParameter* AnimatorController::Find(const std::string& name) const {
    for (const auto& p : _parameters)
        if (p.name == name) return &p;
    return nullptr;
}

AnimatorControllerRef AnimatorController::FromJson(const std::string& name, const Json& d) {
    if (!d.is_object()) throw ContentException("an animator controller must be a JSON object");
    std::vector<AnimatorParameter> parameters;
    auto list = d.find("parameters");
    if (list != d.end() && !list->is_array()) throw ContentException("\"parameters\" must be a list");
    if (list != d.end()) {
        for (const Json& p : *list) {
            try {
                if (!p.is_object() || !p.contains("name") || !p.contains("type"))
                    throw ContentException("a parameter needs \"name\" and \"type\", got " + p.dump());
                AnimatorParameter param;
                param.name = p.at("name").get<std::string>();
                param.type = ParseType(p.at("type").get<std::string>());
                if (param.name.empty()) throw ContentException("a parameter needs a name");
                for (const auto& other : parameters)
                    if (other.name == param.name)
                        throw ContentException("parameter '" + param.name + "' twice");
                if (auto v = p.find("default"); v != p.end()) {
                    switch (param.type) {
                    case AnimatorParameterType::Float:
                        param.defaultFloat = v->get<float>();
                        break;
                    case AnimatorParameterType::Int:
                        param.defaultInt = v->get<int>();
                        break;
                    case AnimatorParameterType::Bool:
                        param.defaultBool = v->get<bool>();
                        break;
                    case AnimatorParameterType::Trigger:
                        throw ContentException("trigger '" + param.name + "' cannot have a default");
                    }
                }
                parameters.push_back(std::move(param));
            } catch (const Json::exception& e) {
                throw ContentException(std::string("bad parameter ") + p.dump() + ": " + e.what());
            }
        }
    }
    return std::make_shared<const AnimatorController>(name, std::move(parameters));
}

AnimatorControllerRef AnimatorController::Load(const std::string& relative) {
    std::string key = Assets::Resolve(relative).lexically_normal().string();
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    Json d = Assets::ReadJson(relative);
    AnimatorControllerRef controller;
    try {
        controller = FromJson(std::filesystem::path(relative).stem().string(), d);
    } catch (const ContentException& e) {
        throw ContentException(relative + ": " + e.what());
    }
    cache[key] = controller;
    return controller;
}

void AnimatorController::ClearCache() {
    Cache().clear();
}

void from_json(const Json& j, AnimatorControllerRef& out) {
    if (j.is_null()) {
        out = nullptr;
    } else if (j.is_string()) {
        out = AnimatorController::Load(j.get<std::string>());
    } else if (j.is_object() && j.contains("asset") && j["asset"].is_string()) {
        out = AnimatorController::Load(j["asset"].get<std::string>());
    } else {
        throw ContentException("an animator controller is \"animators/X.json\" or {\"asset\": ...}, got " +
                               j.dump());
    }
}

void Animator::Reflect(TypeBuilder<Animator>& t) { t.Field("_controller", &Animator::_controller); }

void Animator::Controller(AnimatorControllerRef controller) {
    _controller = std::move(controller);
    _valuesFor = nullptr;
    SyncValues();
}

void Animator::SyncValues() const {
    if (_valuesFor == _controller && (_controller || _values.empty())) return;
    _values.clear();
    _valuesFor = _controller;
    if (!_controller) return;
    for (const auto& p : _controller->Parameters())
        _values[p.name] = Value{p.type, p.defaultFloat, p.defaultInt, p.defaultBool};
}

Animator::Value* Animator::Find(const std::string& name, AnimatorParameterType wanted,
                                const char* operation) const {
    SyncValues();
    std::string owner = "Animator on '" + gameObject().Name() + "'";
    auto it = _values.find(name);
    if (it == _values.end()) {
        Log::Warning(owner + ": " + operation + ": parameter '" + name + "' does not exist" +
                     (_controller ? "" : " (no controller)"));
        return nullptr;
    }
    if (it->second.type != wanted) {
        Log::Warning(owner + ": " + operation + ": parameter '" + name + "' is a " +
                     ToString(it->second.type) + ", not a " + ToString(wanted));
        return nullptr;
    }
    return &it->second;
}

void Animator::SetTrigger(const std::string& name) {
    if (Value* v = Find(name, AnimatorParameterType::Trigger, "SetTrigger")) {
        v->b = true;
        _fired.push_back(name);
    }
}

void Animator::ResetTrigger(const std::string& name) {
    if (Value* v = Find(name, AnimatorParameterType::Trigger, "ResetTrigger")) v->b = false;
}

bool Animator::IsTriggerSet(const std::string& name) const {
    Value* v = Find(name, AnimatorParameterType::Trigger, "IsTriggerSet");
    return v && v->b;
}

bool Animator::ConsumeTrigger(const std::string& name) {
    Value* v = Find(name, AnimatorParameterType::Trigger, "ConsumeTrigger");
    if (!v || !v->b) return false;
    v->b = false;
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

bool Animator::HasParameter(const std::string& name) const {
    SyncValues();
    return _values.count(name) > 0;
}

} // namespace Engine
