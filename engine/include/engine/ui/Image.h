#pragma once
// A UI picture: a sprite tinted by a colour, optionally drawn only in part (a fill bar or a
// radial progress ring).
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/ui/Sprite.h"

namespace Engine {

template <class T> class TypeBuilder;
template <class E> struct EnumRange;

enum class ImageType { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };

template <> struct EnumRange<ImageType> {
    static constexpr ImageType first = ImageType::Simple, last = ImageType::Filled;
};
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

template <> struct EnumRange<FillMethod> {
    static constexpr FillMethod first = FillMethod::Horizontal, last = FillMethod::Radial360;
};

class Image : public Component {
public:
    static void Reflect(TypeBuilder<Image>& t);

    const SpriteRef& Sprite() const { return _sprite; }
    void Sprite(SpriteRef sprite) { _sprite = std::move(sprite); }
    Engine::Color Color() const { return _color; }
    void Color(const Engine::Color& color) { _color = color; }

    ImageType Type() const { return _type; }
    void Type(ImageType type) { _type = type; }
    Engine::FillMethod FillMethod() const { return _fillMethod; }
    void FillMethod(Engine::FillMethod method) { _fillMethod = method; }
    // Kept in 0..1 (a value that is not a number counts as 0).
    float FillAmount() const;
    void FillAmount(float amount);
    // Which edge or corner the fill starts from (0 = left, bottom or the first corner).
    int FillOrigin() const { return _fillOrigin; }
    void FillOrigin(int origin) { _fillOrigin = origin; }
    bool FillClockwise() const { return _fillClockwise; }
    void FillClockwise(bool clockwise) { _fillClockwise = clockwise; }
    bool PreserveAspect() const { return _preserveAspect; }
    void PreserveAspect(bool value) { _preserveAspect = value; }

    bool RaycastTarget() const { return _raycastTarget; }
    void RaycastTarget(bool value) { _raycastTarget = value; }
    // Whether a pointer ray stops here now: a raycast target, active and enabled, and no canvas
    // group above it refuses rays.
    bool ReceivesRaycasts() const;

private:
    SpriteRef _sprite;
    Engine::Color _color{1.f};
    ImageType _type = ImageType::Simple;
    Engine::FillMethod _fillMethod = Engine::FillMethod::Radial360;
    float _fillAmount = 1.f;
    int _fillOrigin = 0;
    bool _fillClockwise = true;
    bool _preserveAspect = false;
    bool _raycastTarget = true;
};

} // namespace Engine
