#pragma once
// Fades and switches a whole part of the UI: alpha, whether it takes input and whether it
// blocks pointer rays, for its object and everything below it.
#include "engine/core/Component.h"

namespace Engine {

template <class T> class TypeBuilder;

class CanvasGroup : public Component {
public:
    static void Reflect(TypeBuilder<CanvasGroup>& t);

    // Kept in 0..1 (a value that is not a number counts as 0).
    float Alpha() const;
    void Alpha(float alpha);
    bool Interactable() const { return _interactable; }
    void Interactable(bool value) { _interactable = value; }
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void BlocksRaycasts(bool value) { _blocksRaycasts = value; }
    bool IgnoreParentGroups() const { return _ignoreParentGroups; }
    void IgnoreParentGroups(bool value) { _ignoreParentGroups = value; }

    // What the enabled groups on an object and above it add up to, up to and including the
    // first group that ignores its parents: alphas multiply, the flags must all be on.
    static float AlphaInHierarchy(const GameObject& object);
    static bool InteractableInHierarchy(const GameObject& object);
    static bool BlocksRaycastsInHierarchy(const GameObject& object);

private:
    float _alpha = 1.f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

} // namespace Engine
