/*
 * Keeps a group's own alpha and input flags, and combines them with those of the groups above for
 * a given object. The three hierarchy queries pass a visitor to one shared upward walk.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/content/ComponentRegistry.h"

#include <algorithm>

namespace Engine {

namespace {
float Clamp01(float v) {
    // NaN fails the comparison and gives 0.
    return v >= 0.f ? std::min(v, 1.f) : 0.f;
}

// Calls visit for every enabled group from the object upwards, until one ignores its parents
// or visit returns false.
template <class F> void ForGroups(const GameObject& object, F&& visit) {
    for (const Transform* t = &object.transform(); t; t = t->Parent()) {
        bool stop = false;
        for (CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>()) {
            if (!g->Enabled()) continue;
            if (!visit(*g)) return;
            // Only noted here: the other groups on the same object are still visited before the
            // walk ends.
            stop = stop || g->IgnoreParentGroups();
        }
        if (stop) return;
    }
}
} // namespace

void CanvasGroup::Reflect(TypeBuilder<CanvasGroup>& t) {
    t.Field("_alpha", &CanvasGroup::_alpha)
        .Field("_interactable", &CanvasGroup::_interactable)
        .Field("_blocksRaycasts", &CanvasGroup::_blocksRaycasts)
        .Field("_ignoreParentGroups", &CanvasGroup::_ignoreParentGroups);
}

float CanvasGroup::Alpha() const {
    // Clamped on reading too, because reflection binds the raw field and can bypass the setter.
    return Clamp01(_alpha);
}
void CanvasGroup::Alpha(float alpha) {
    _alpha = Clamp01(alpha);
}

float CanvasGroup::AlphaInHierarchy(const GameObject& object) {
    float alpha = 1.f;
    ForGroups(object, [&](const CanvasGroup& g) {
        // Alphas multiply: 0.5 inside a parent of 0.5 gives 0.25.
        alpha *= g.Alpha();
        return true;
    });
    return alpha;
}

bool CanvasGroup::InteractableInHierarchy(const GameObject& object) {
    bool on = true;
    // The assignment is also the visitor's result, so the first group that is off ends the walk;
    // with no groups the answer stays true.
    ForGroups(object, [&](const CanvasGroup& g) { return on = g.Interactable(); });
    return on;
}

bool CanvasGroup::BlocksRaycastsInHierarchy(const GameObject& object) {
    bool on = true;
    ForGroups(object, [&](const CanvasGroup& g) { return on = g.BlocksRaycasts(); });
    return on;
}

} // namespace Engine
