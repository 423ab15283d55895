/*
 * Exposes an image's settings to reflection, keeps its fill amount between 0 and 1, and decides
 * whether it receives raycasts.
 */
#include "engine/ui/Image.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace Engine {

void Image::Reflect(TypeBuilder<Image>& t) {
    t.Field("_sprite", &Image::_sprite)
        .Field("_color", &Image::_color)
        .Field("_type", &Image::_type)
        .Field("_fillMethod", &Image::_fillMethod)
        .Field("_fillAmount", &Image::_fillAmount)
        .Field("_fillOrigin", &Image::_fillOrigin)
        .Field("_fillClockwise", &Image::_fillClockwise)
        .Field("_preserveAspect", &Image::_preserveAspect)
        .Field("_raycastTarget", &Image::_raycastTarget);
}

float Image::FillAmount() const {
    // The reflected field may hold a value that never passed the setter, so reading clamps again;
    // NaN reads as 0.
    return _fillAmount >= 0.f ? std::min(_fillAmount, 1.f) : 0.f;
}
void Image::FillAmount(float amount) {
    const float fill = amount >= 0.f ? std::min(amount, 1.f) : 0.f;
    // Written only when it moves: a bar set to what it shows keeps its memory clean.
    if (std::bit_cast<uint32_t>(fill) != std::bit_cast<uint32_t>(_fillAmount)) _fillAmount = fill;
}

bool Image::ReceivesRaycasts() const {
    // The image's own tests come first, so the walk up the hierarchy is made only when they pass.
    // Groups on the image's own object count as well.
    return _raycastTarget && IsActiveAndEnabled() && CanvasGroup::BlocksRaycastsInHierarchy(gameObject());
}

} // namespace Engine
