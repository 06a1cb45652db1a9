#pragma once
// One target of the reward game: a breakable part standing `distance` units out along this
// component's forward axis, which turns about the ball stand. The ball breaking it adds its
// coinMultiplier to the coins of the reward chests.
//
// Shown, it rises from below the ground, then bobs gently and, when it has a swing time, sweeps
// to the far side of the arc and back without end. Times are seconds of game time.
#include "engine/scene/Component.h"

namespace engine {
class Transform;
}

class RewardTarget : public engine::Component {
public:
    engine::Transform* target = nullptr; ///< the breakable part, a child of this object
    int coinMultiplier = 1;              ///< value reported when the target breaks, 1 to 8

    /// angle: yaw about the stand in degrees; distance: world units from the stand; delay:
    /// seconds of game time before it rises; moveDuration: seconds per swing, 0 or less for none.
    void Show(float angle, float distance, float delay, float moveDuration);
    /// Risen: the pop and the endless bob.
    void OnShowComplete();
    /// The ball went through it: it reports its value once and its part vanishes; the component
    /// stays until the game ends.
    void Break();
    /// At the end of the game: a broken target goes at once, a whole one shrinks away over 1 s
    /// after delay seconds.
    void Hide(float delay);
    void OnHideComplete();
    bool IsBroken() const;

    float Angle() const { return _angle; }
    float Distance() const { return _distance; }
    float Delay() const { return _delay; }
    float MoveDuration() const { return _moveDuration; }

private:
    float _angle = 0.0f;
    float _distance = 0.0f;
    float _delay = 0.0f;
    float _moveDuration = 0.0f;
};
