#include "engine/ui/Image.h"

#include "engine/ui/CanvasGroup.h"

#include <algorithm>

namespace Engine {

float Image::FillAmount() const {
    return _fillAmount >= 0.f ? std::min(_fillAmount, 1.f) : 0.f;
}
void Image::FillAmount(float amount) {
    _fillAmount = amount >= 0.f ? std::min(amount, 1.f) : 0.f;
}

bool Image::ReceivesRaycasts() const {
    return _raycastTarget && IsActiveAndEnabled() && CanvasGroup::BlocksRaycastsInHierarchy(gameObject());
}

} // namespace Engine
