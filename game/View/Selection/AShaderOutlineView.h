#pragma once
// What the two outline views share: an outline drawn through two parameters of an object's
// materials (a width and a colour), highlighted while a flag is on and blinked in a right or a
// wrong colour when a selection is judged. Blinks are tied to the view: they die with its object,
// and the reset step that may end a blink does nothing once the outline flag is unbound. The
// reset unselects through the view model's command, so the model announces the unselection.
#include "View/Abstract/AViewBase.h"

#include <engine/core/Color.h>

#include <cstdint>
#include <vector>

namespace Engine {
class Material;
class Renderer;
class Sequence;
} // namespace Engine

namespace View::Selection {

class AShaderOutlineView : public Abstract::AViewBase {
public:
    // The renderers' own material copies it outlines; made when first needed.
    const std::vector<Engine::Ref<Engine::Material>>& Materials() const;

    // For each kind's Reflect; the unit that calls it includes the registry.
    template <class Self> static void ReflectOutline(Engine::TypeBuilder<Self>& t) {
        ReflectBase(t);
        using V = AShaderOutlineView;
        t.Field("_isEnabledOutlinePropertyId", &V::_isEnabledOutlinePropertyId)
            .Field("_isRightPropertyId", &V::_isRightPropertyId)
            .Field("_shaderFloatPropertyName", &V::_shaderFloatPropertyName)
            .Field("_selectedFloatPropertyValue", &V::_selectedFloatPropertyValue)
            .Field("_originalFloatPropertyValue", &V::_originalFloatPropertyValue)
            .Field("_shaderColorPropertyName", &V::_shaderColorPropertyName)
            .Field("_trueColorPropertyValue", &V::_trueColorPropertyValue)
            .Field("_falseColorPropertyValue", &V::_falseColorPropertyValue)
            .Field("_originalColorPropertyValue", &V::_originalColorPropertyValue)
            .Field("_repeats", &V::_repeats)
            .Field("_animationTime", &V::_animationTime)
            .Field("_resetOutline", &V::_resetOutline)
            .Field("_resetCommandId", &V::_resetCommandId);
    }

protected:
    AShaderOutlineView() = default;

    void OnInitialized() override;
    void OnCleanedUp() override;
    // The renderers whose own material copies carry the outline, in order.
    virtual std::vector<Engine::Renderer*> OutlinedRenderers() const = 0;

private:
    void OnSelectedChange(const bool& isEnabled);
    void OnRightChange(const bool& isRight);
    void Apply(float width, const Engine::Color& color);
    // One step: every material tweens to the width and the colour at once.
    void AppendStep(Engine::Sequence& sequence, float width, const Engine::Color& color);
    void ResetOutline();
    // The renderers bound but not yet asked for their copies: most outlines are never shown, and
    // a copy of each material for every customer and queue place is memory for nothing.
    void MakeCopies() const;

    std::string _isEnabledOutlinePropertyId;
    std::string _isRightPropertyId;
    std::string _shaderFloatPropertyName = "_OutlineWidth";
    float _selectedFloatPropertyValue = 2.f;
    float _originalFloatPropertyValue = 0.6f;
    std::string _shaderColorPropertyName = "_OutlineColor";
    Engine::Color _trueColorPropertyValue{0.f};
    Engine::Color _falseColorPropertyValue{0.f};
    Engine::Color _originalColorPropertyValue{0.f};
    int32_t _repeats = 1;
    float _animationTime = 0.4f;
    bool _resetOutline = false;
    // The view model's command that unselects the model (SelectableVM publishes "UnSelect").
    std::string _resetCommandId = "UnSelect";
    mutable std::vector<Engine::Ref<Engine::Material>> _materials;
    mutable std::vector<Engine::Ref<Engine::Renderer>> _uncopied;
    std::shared_ptr<Engine::Sequence> _sequence;
    std::shared_ptr<Model::Observable::Abstract::IObservableProperty<bool>> _outlineEnabled;
    std::shared_ptr<Model::Observable::Abstract::IObservableProperty<bool>> _isRight;
    ViewModel::Abstract::CommandDelegate _resetCommand;
};

} // namespace View::Selection
