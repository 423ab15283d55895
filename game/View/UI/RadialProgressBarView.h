#pragma once
// Shows a number as the fill of an image: the input range maps onto the fill range, clamped.
// The bar owns its image's fill: it writes the image only when the fill it works out changes,
// so a bar at rest (a countdown past its range) never reads its image.
#include "View/Abstract/AViewBase.h"
#include "View/Abstract/IViewModelSettable.h"

#include <glm/vec2.hpp>

namespace Engine {
class Image;
}

namespace View::UI {

class RadialProgressBarView : public Abstract::AViewBase, public Abstract::IViewModelSettable {
public:
    void SetBaseVM(ViewModel::Abstract::AViewModelBase* vm) override { baseViewModel = vm; }

    // The fill for an input: with x and y the input range, `from` + clamp((p - x) / (y - x)) ×
    // (`to` - `from`). A range of one point fills `to` from that point on and `from` below it.
    static float Fill(float progress, glm::vec2 inputRange, float from, float to);

    static void Reflect(Engine::TypeBuilder<RadialProgressBarView>& t);

protected:
    void OnInitialized() override;
    void OnCleanedUp() override;

private:
    void OnProgressChanged(const float& progress);

    // What each change reads comes first, side by side; the property id is read once.
    float _shownFill = 0.f;    // the fill last written to the image
    bool _showsFill = false;   // whether it was written since the bar was bound
    float _from = 0.f;
    float _to = 1.f;
    glm::vec2 _inputValueRange{0.f};
    Engine::Ref<Engine::Image> _progressBarImage;
    std::shared_ptr<Model::Observable::Abstract::IObservableProperty<float>> _progress;
    std::string _progressPropertyID;
};

} // namespace View::UI
