#pragma once
// Turns drags into the hero's commands. While the pointer is dragged the hero turns towards the
// drag and rides forward at a speed that grows with the drag length, and the attack charges;
// the release strikes along the drag with the light attack, or the heavy one at full charge,
// and dashes. A disabled controller ignores the drags (DragInput keeps raising them).
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class ChargeControl;
class DragInput;
class Player;
class TimeScaleManager;

namespace engine {
class Transform;
}

class PlayerController : public engine::Component {
public:
    /// Seconds of game time at the start of each accepted drag during which the hit rules treat
    /// the hero as invincible.
    static constexpr float GRACE_PERIOD = 0.25f;

    DragInput* dragInput = nullptr;               ///< set on the hero template
    TimeScaleManager* timeScaleManager = nullptr; ///< the game controller hands it over

    /// Forgets a drag in progress and enables the controller (level start, revive).
    void StartController();
    /// Disables the controller (knock-down, next level).
    void StopController();
    bool IsInGracePeriod() const;
    /// Whether the pointer is over a button of the interface that takes presses now.
    bool IsOverUI() const;

    bool IsDragging() const { return _dragging; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnDragged(engine::Vector2 delta);
    void OnDragReleased(engine::Vector2 delta);

    Player* _player = nullptr;
    ChargeControl* _chargeControl = nullptr;
    engine::Transform* _target = nullptr; ///< the hero's root: turned and dashed
    engine::Vector3 _inputVec;            ///< (drag x, 0, drag y)
    bool _dragging = false;
    float _timeSinceDraggingStarted = 0.0f; ///< seconds of game time
    engine::Ref<DragInput> _subscribedTo; ///< the drag input may go first
    int _draggedToken = 0;
    int _releasedToken = 0;
};
