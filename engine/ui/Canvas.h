#pragma once
// The root of a UI tree. Its rect is the whole screen, and canvas units are pixels of a
// 720 x 1280 reference screen: the scale is the one that fits the reference inside the screen
// (the width decides on a tall portrait window, the height on a wide landscape one), so the HUD
// never spills off a side. Canvases draw in sortOrder, each tree in order (children above parents).
#include <cstdint>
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

    /// Brings every active canvas's layout up to date for the current screen size. A canvas is
    /// laid out again only when something it reads has changed since its last layout (an
    /// element's anchors, pivot, position, size or scale, a group's alpha or switches, the shape
    /// of the tree, the screen size), so it is cheap to call wherever a current layout is needed.
    static void LayoutAll();
    /// How many canvas layouts have run (since the last reset): the cache's own measure.
    static int LayoutCount() { return s_layoutCount; }
    /// The active canvases in drawing order (after LayoutAll).
    static const std::vector<Canvas*>& All() { return s_sorted; }
    /// The topmost element under a screen point whose graphic takes raycasts, in a subtree that
    /// blocks raycasts; null when the point is over no UI. Uses the last layout: call LayoutAll
    /// first in the same frame (an element destroyed since is no longer safe to look at).
    static RectTransform* Raycast(Vector2 screenPoint);

    /// This tree's active elements with a rect, in drawing order (after LayoutAll).
    const std::vector<RectTransform*>& Elements() const { return _elements; }
    /// Lays this tree out now, whether or not anything changed.
    void Layout(int screenWidth, int screenHeight);

    static void ResetForTests();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool LayoutIsCurrent(int screenWidth, int screenHeight) const;
    void LayoutNode(RectTransform& rect, const struct UIScreenRect& parent, float parentScale, float alpha,
                    bool interactable, bool blocks);

    RectTransform* _rect = nullptr;
    std::vector<RectTransform*> _elements;
    bool _laidOut = false;
    int _laidWidth = 0, _laidHeight = 0;
    std::uint64_t _laidHierarchy = 0;

    static inline std::vector<Canvas*> s_canvases;
    static inline std::vector<Canvas*> s_sorted;
    static inline int s_layoutCount = 0;
};

} // namespace engine
