#pragma once
// Ready-made tweens of common targets. Each holds a weak reference to its target and does
// nothing once the target (or the renderer owning a material copy) has been destroyed.
#include "engine/tween/Tween.h"

#include <string>

namespace Engine {

class CanvasGroup;
class Material;

// A canvas group's alpha.
TweenPtr DOFade(CanvasGroup* group, float to, float duration);
// A float or colour parameter of a material (usually a renderer's own copy).
TweenPtr DOFloat(Material* material, const std::string& property, float to, float duration);
TweenPtr DOColor(Material* material, const std::string& property, const Color& to, float duration);

} // namespace Engine
