#pragma once
// The root of a UI tree. Its rect is the whole screen, and canvas units are pixels of a
// 720 x 1280 reference screen: the scale is the one that fits the reference inside the screen
// (the width decides on a tall portrait window, the height on a wide landscape one), so the HUD
// never spills off a side. Canvases draw in sortOrder, each tree in order (children above parents).
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {

class RectTransform;

class Canvas : public Component {
public:
    static constexpr float REFERENCE_WIDTH = 720.0f;
    static constexpr float REFERENCE_HEIGHT = 1280.0f;

    int sortOrder = 0;

    static float ScaleFactor(int screenWidth, int screenHeight);

    /// Lays every active canvas out for the current screen size.
    static void LayoutAll();
    /// The active canvases in drawing order (after LayoutAll).
    static const std::vector<Canvas*>& All() { return s_sorted; }
    /// The topmost element under a screen point whose graphic takes raycasts, in a subtree that
    /// blocks raycasts; null when the point is over no UI. Uses the last layout: call LayoutAll
    /// first in the same frame (an element destroyed since is no longer safe to look at).
    static RectTransform* Raycast(Vector2 screenPoint);

    /// This tree's active elements with a rect, in drawing order (after LayoutAll).
    const std::vector<RectTransform*>& Elements() const { return _elements; }
    void Layout(int screenWidth, int screenHeight);

    static void ResetForTests();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void LayoutNode(RectTransform& rect, const struct UIScreenRect& parent, float parentScale, float alpha,
                    bool interactable, bool blocks);

    RectTransform* _rect = nullptr;
    std::vector<RectTransform*> _elements;

    static inline std::vector<Canvas*> s_canvases;
    static inline std::vector<Canvas*> s_sorted;
};

} // namespace engine
