#pragma once
// Counts the presses the engine's input actions hear from the mouse's left button and from the
// touchscreen, apart: tests of the window's input see which device a tap reached.
#include <engine/content/Json.h>
#include <engine/input/InputActionAsset.h>

#include <memory>

namespace TestSupport {

class PressProbe {
public:
    PressProbe()
        : _asset(Engine::InputActionAsset::FromJson(Engine::Json::parse(R"({"maps": [{"name": "Probe",
            "actions": [{"name": "Mouse", "type": "Button"}, {"name": "Touch", "type": "Button"}],
            "bindings": [{"path": "<Mouse>/leftButton", "action": "Mouse"},
                         {"path": "<Touchscreen>/press", "action": "Touch"}]}]})"))) {
        _asset->Enable();
        _asset->FindAction("Probe/Mouse")->Performed().Add([this](const auto&) { ++_mouse; });
        _asset->FindAction("Probe/Touch")->Performed().Add([this](const auto&) { ++_touch; });
    }
    PressProbe(const PressProbe&) = delete;
    PressProbe& operator=(const PressProbe&) = delete;

    int MousePresses() const { return _mouse; }
    int TouchPresses() const { return _touch; }

private:
    std::unique_ptr<Engine::InputActionAsset> _asset;
    int _mouse = 0;
    int _touch = 0;
};

} // namespace TestSupport
