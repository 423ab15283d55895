/*
 * Maps a published number to an image's fill amount. Initialization binds the property and pushes
 * its current value through the same handler that later changes use. That handler remembers the
 * last fill written and skips equal results.
 */
#include "View/UI/RadialProgressBarView.h"

#include <engine/content/ComponentRegistry.h>
#include <engine/ui/Image.h>

#include <algorithm>
#include <bit>
#include <cstdint>

namespace View::UI {

void RadialProgressBarView::Reflect(Engine::TypeBuilder<RadialProgressBarView>& t) {
    ReflectBase(t);
    t.Field("_progressPropertyID", &RadialProgressBarView::_progressPropertyID)
        .Field("_progressBarImage", &RadialProgressBarView::_progressBarImage)
        .Field("_from", &RadialProgressBarView::_from)
        .Field("_to", &RadialProgressBarView::_to)
        .Field("_inputValueRange", &RadialProgressBarView::_inputValueRange);
}

float RadialProgressBarView::Fill(float progress, glm::vec2 inputRange, float from, float to) {
    float span = inputRange.y - inputRange.x;
    // With range 0 to 10 and fill 0 to 1, progress 2.5 gives t = 0.25. A zero span would divide by
    // zero, so it becomes a step: with range 0 to 0, progress 0 gives 1 and -1 gives 0.
    float t = span != 0.f ? (progress - inputRange.x) / span : (progress >= inputRange.x ? 1.f : 0.f);
    t = std::clamp(t, 0.f, 1.f);
    return from + t * (to - from);
}

void RadialProgressBarView::OnInitialized() {
    // Forgets the last write, so the first value after binding reaches the image even when the
    // fill is the same.
    _showsFill = false;
    BindProperty(_progressPropertyID, _progress, &RadialProgressBarView::OnProgressChanged);
    if (_progress) OnProgressChanged(_progress->Value());
    initialized = true;
}

void RadialProgressBarView::OnCleanedUp() {
    initialized = false;
    _showsFill = false;
    UnbindProperty(_progress, &RadialProgressBarView::OnProgressChanged);
}

void RadialProgressBarView::OnProgressChanged(const float& progress) {
    const float fill = Fill(progress, _inputValueRange, _from, _to);
    if (_showsFill && std::bit_cast<uint32_t>(fill) == std::bit_cast<uint32_t>(_shownFill)) return;
    auto* image = _progressBarImage.Get();
    // Returns before the fill is recorded, so the next change tries the image again.
    if (!image) return;
    image->FillAmount(fill);
    _shownFill = fill;
    _showsFill = true;
}

} // namespace View::UI
