#include "View/Selection/AShaderOutlineView.h"

#include <engine/core/Log.h>
#include <engine/render/Material.h>
#include <engine/render/Renderer.h>
#include <engine/tween/Sequence.h>
#include <engine/tween/TweenHelpers.h>

namespace View::Selection {

// Binding again appends the materials again, as the renderers may have changed meanwhile.
void AShaderOutlineView::OnInitialized() {
    for (Engine::Renderer* renderer : OutlinedRenderers()) _uncopied.emplace_back(renderer);
    bool anyMaterial = !_materials.empty();
    for (const auto& ref : _uncopied)
        if (const Engine::Renderer* renderer = ref.Get()) anyMaterial |= !renderer->SharedMaterials().empty();
    if (!anyMaterial)
        Engine::Log::Error("[" + ShortName() + "] No material to outline on '" + gameObject().Name() + "'");
    BindProperty(_isEnabledOutlinePropertyId, _outlineEnabled, &AShaderOutlineView::OnSelectedChange);
    BindProperty(_isRightPropertyId, _isRight, &AShaderOutlineView::OnRightChange);
    if (_resetOutline) _resetCommand = baseViewModel->TryGetCommand(_resetCommandId);
    initialized = true;
}

// A running blink runs on; its reset step finds no outline flag and does nothing.
void AShaderOutlineView::OnCleanedUp() {
    initialized = false;
    UnbindProperty(_outlineEnabled, &AShaderOutlineView::OnSelectedChange);
    UnbindProperty(_isRight, &AShaderOutlineView::OnRightChange);
    _resetCommand = nullptr;
}

// While a blink runs, the new look waits for its end.
void AShaderOutlineView::OnSelectedChange(const bool& isEnabled) {
    float width = isEnabled ? _selectedFloatPropertyValue : _originalFloatPropertyValue;
    Engine::Color color = isEnabled ? _trueColorPropertyValue : _originalColorPropertyValue;
    if (_sequence && _sequence->IsActive()) {
        _sequence->AppendCallback([this, width, color] { Apply(width, color); });
        return;
    }
    Apply(width, color);
}

// A blink still running is not stopped: the two run side by side.
void AShaderOutlineView::OnRightChange(const bool& isRight) {
    _sequence = Engine::Sequence::Create();
    _sequence->SetLink(this);
    Engine::Color highlight = isRight ? _trueColorPropertyValue : _falseColorPropertyValue;
    for (int32_t i = 0; i <= _repeats; ++i) {
        AppendStep(*_sequence, _originalFloatPropertyValue, _originalColorPropertyValue);
        AppendStep(*_sequence, _selectedFloatPropertyValue, highlight);
    }
    if (_resetOutline) _sequence->AppendCallback([this] { ResetOutline(); });
}

const std::vector<Engine::Ref<Engine::Material>>& AShaderOutlineView::Materials() const {
    MakeCopies();
    return _materials;
}

// In binding order, as if each renderer had been asked when it was bound.
void AShaderOutlineView::MakeCopies() const {
    for (const auto& ref : _uncopied)
        if (Engine::Renderer* renderer = ref.Get())
            for (Engine::Material* material : renderer->Materials())
                _materials.emplace_back(material);
    _uncopied.clear();
}

void AShaderOutlineView::Apply(float width, const Engine::Color& color) {
    for (const auto& ref : Materials()) {
        if (Engine::Material* material = ref.Get()) {
            material->SetFloat(_shaderFloatPropertyName, width);
            material->SetColor(_shaderColorPropertyName, color);
        }
    }
}

void AShaderOutlineView::AppendStep(Engine::Sequence& sequence, float width, const Engine::Color& color) {
    bool first = true;
    for (const auto& ref : Materials()) {
        Engine::Material* material = ref.Get();
        if (!material) continue;
        auto widthTween = Engine::DOFloat(material, _shaderFloatPropertyName, width, _animationTime);
        if (first)
            sequence.Append(std::move(widthTween));
        else
            sequence.Join(std::move(widthTween));
        sequence.Join(Engine::DOColor(material, _shaderColorPropertyName, color, _animationTime));
        first = false;
    }
}

// Through the model's own UnSelect, so that whoever holds the selection hears of its end; a flag
// that is gone or already off asks for nothing.
void AShaderOutlineView::ResetOutline() {
    if (!_outlineEnabled || !_outlineEnabled->Value()) return;
    if (auto command = _resetCommand) command();
}

} // namespace View::Selection
