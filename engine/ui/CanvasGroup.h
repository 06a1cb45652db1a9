#pragma once
// A group over a subtree: its alpha multiplies down the tree, and a group that is not
// interactable (or does not block raycasts) makes every element beneath the same.
#include "engine/scene/Component.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    /// Fades the alpha on real time, so slow motion never slows a panel; the group is the kill target.
    TweenHandle TweenAlpha(float endValue, float duration);
};

} // namespace engine
