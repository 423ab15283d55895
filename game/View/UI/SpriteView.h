/*
 * Declares a view that joins a property, found by its text ID, to an image. The ID and the image
 * are set through reflection, while the property is filled in by binding.
 */
#pragma once
// Shows a published sprite in an image.
#include "View/Abstract/AViewBase.h"
#include "View/Abstract/IViewModelSettable.h"

#include <engine/ui/Sprite.h>

namespace Engine {
class Image;
}

namespace View::UI {

class SpriteView : public Abstract::AViewBase, public Abstract::IViewModelSettable {
public:
    void SetBaseVM(ViewModel::Abstract::AViewModelBase* vm) override { baseViewModel = vm; }

    static void Reflect(Engine::TypeBuilder<SpriteView>& t);

protected:
    void OnInitialized() override;
    void OnCleanedUp() override;

private:
    void OnSpriteChanged(const Engine::SpriteRef& sprite);

    std::string _propertyID;
    Engine::Ref<Engine::Image> _image;
    // Null when nothing was bound, which initialization tests before it reads a value.
    std::shared_ptr<Model::Observable::Abstract::IObservableProperty<Engine::SpriteRef>> _spriteProperty;
};

} // namespace View::UI
