#pragma once
// Reads an input description (InputActionAsset.h) into an asset, by the rules of designer assets.
#include "engine/content/JsonValue.h"
#include "engine/input/InputActionAsset.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class InputActionReader {
public:
    // Throws ContentException on a malformed description, an unknown key, control path or device,
    // a binding whose control does not suit its action, or a feature that is not supported.
    static std::unique_ptr<InputActionAsset> Read(const JsonValue& description, const std::string& fallbackName);

private:
    static std::unique_ptr<InputActionMap> ReadMap(const JsonValue& description, InputActionAsset& asset);
    static std::unique_ptr<InputAction> ReadAction(const JsonValue& description, InputActionMap& map);
    static void ReadBinding(const JsonValue& description, InputActionMap& map, std::vector<bool>& typed);
    static void ReadScheme(const JsonValue& description, InputActionAsset& asset);
    static InputDeviceRequirement ReadDevice(const JsonValue& description);
};

} // namespace Engine
