/*
 * Builds ready-made tweens for a canvas group's alpha and for a material's float or colour
 * property. Each helper rejects a null object, shares one Ref to it between getter and setter, and
 * names the object as the tween's target.
 */
#include "engine/tween/TweenHelpers.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/core/Exceptions.h"
#include "engine/render/Material.h"
#include "engine/core/Ref.h"

namespace Engine {

TweenPtr DOFade(CanvasGroup* group, float to, float duration) {
    if (!group) throw ArgumentException("DOFade needs a canvas group");
    Ref<CanvasGroup> ref(group);
    // Both callbacks test the Ref on each call: when it is empty the getter yields 0 and the
    // setter does nothing.
    return TweenTo([ref] { return ref ? ref->Alpha() : 0.f; },
                   [ref](float alpha) {
                       if (ref) ref->Alpha(alpha);
                   },
                   to, duration)
        ->SetTarget(group);
}

TweenPtr DOFloat(Material* material, const std::string& property, float to, float duration) {
    if (!material) throw ArgumentException("DOFloat needs a material");
    Ref<Material> ref(material);
    // The property name is captured by copy, because the callbacks outlive the caller's string.
    return TweenTo([ref, property] { return ref ? ref->GetFloat(property) : 0.f; },
                   [ref, property](float value) {
                       if (ref) ref->SetFloat(property, value);
                   },
                   to, duration)
        ->SetTarget(material);
}

TweenPtr DOColor(Material* material, const std::string& property, const Color& to, float duration) {
    if (!material) throw ArgumentException("DOColor needs a material");
    Ref<Material> ref(material);
    return TweenTo([ref, property] { return ref ? ref->GetColor(property) : Color(0); },
                   [ref, property](Color value) {
                       if (ref) ref->SetColor(property, value);
                   },
                   to, duration)
        ->SetTarget(material);
}

} // namespace Engine
