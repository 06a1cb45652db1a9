#pragma once
// A widget that takes presses. It is pressed when a press starts on its rect (or a child's) and
// clicked when that press ends there too; while its own flag or a canvas group above says not
// interactable, it takes none.
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {

class RectTransform;

class UISelectable : public Component {
public:
    bool interactable = true;
    /// 0: an ordinary widget. Otherwise it confirms the panel it is on (continue, OK, close): a
    /// controller's confirm button presses the reachable one of lowest rank (1 before 2).
    int confirmRank = 0;

    /// Its own flag and those of the canvas groups above (as of the last layout).
    bool IsInteractable() const;
    bool IsPressed() const { return _pressed; }

protected:
    friend class UIEventSystem;
    virtual void OnPress() {}
    virtual void OnRelease() {}
    virtual void OnClick(Vector2 screenPoint) = 0;
    void OnDisable() override;
    void OnDestroy() override;

    bool _pressed = false;
};

} // namespace engine
