#pragma once
// Shows a published text in a world-space text.
#include "View/UI/ATextView.h"

#include <engine/ui/TextMesh.h>

namespace View::UI {

class WorldTextView : public ATextView<Engine::TextMesh> {
public:
    static void Reflect(Engine::TypeBuilder<WorldTextView>& t);
};

} // namespace View::UI
