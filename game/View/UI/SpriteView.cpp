/*
 * Copies a published sprite into an image, once on initialization and again on each change, until
 * cleanup unbinds the property.
 */
#include "View/UI/SpriteView.h"

#include <engine/content/ComponentRegistry.h>
#include <engine/ui/Image.h>

namespace View::UI {

void SpriteView::Reflect(Engine::TypeBuilder<SpriteView>& t) {
    ReflectBase(t);
    t.Field("_propertyID", &SpriteView::_propertyID).Field("_image", &SpriteView::_image);
}

void SpriteView::OnInitialized() {
    BindProperty(_propertyID, _spriteProperty, &SpriteView::OnSpriteChanged);
    // Shows the present value at once; without a bound property the image keeps the sprite it has.
    if (_spriteProperty) OnSpriteChanged(_spriteProperty->Value());
    initialized = true;
}

void SpriteView::OnCleanedUp() {
    initialized = false;
    UnbindProperty(_spriteProperty, &SpriteView::OnSpriteChanged);
}

void SpriteView::OnSpriteChanged(const Engine::SpriteRef& sprite) {
    if (auto* image = _image.Get()) image->Sprite(sprite);
}

} // namespace View::UI
