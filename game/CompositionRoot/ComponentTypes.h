#pragma once
// Makes every component type of the game known to scene and template files by name.

namespace CompositionRoot {

void RegisterComponentTypes();

} // namespace CompositionRoot
