#pragma once
// The tutorial's hint layer over the play area: a finger walking the move gesture, a finger that
// presses and lifts over a touch ring for the charged strike, a quick flick for the swipe, the
// attack icon that sinks while charging and shoots up at the release, a caption per step, and the
// closing banner. Every animation runs on real time, so the slow motion of a heavy hit never
// stretches a hint; every running sequence is killed and forgotten when its animation stops.
//
// The finger, the touch ring and the attack icon are pictures of several images: each picture's
// object holds a canvas group, and its fades go through that group so the whole picture fades.
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"

namespace engine {
class CanvasGroup;
class RectTransform;
class UIImage;
class UIText;
} // namespace engine

/// A caption's words and the size it is drawn at (canvas units).
struct HintCaption {
    std::string text;
    engine::Vector2 nativeSize;
};

class UIHint : public engine::Component {
public:
    static constexpr float FINGER_UP_SCALE = 1.5f;
    static constexpr float TOUCH_OFF_SCALE = 0.2f;
    static constexpr float GROUP_FADE_DURATION = 0.25f;   ///< seconds of real time
    static constexpr float MOVE_PATH_DURATION = 2.0f;     ///< seconds of real time, one round of the path
    static constexpr float COMPLETE_FADE_IN_DURATION = 1.0f;
    static constexpr float COMPLETE_SLIDE_DELAY = 0.5f;
    static constexpr float COMPLETE_SLIDE_DURATION = 1.0f;

    // The move hint.
    engine::CanvasGroup* freeMoveGroup = nullptr;
    engine::RectTransform* freeFinger = nullptr;
    std::vector<engine::Vector3> movePath; ///< anchored positions of the free finger (z unused)
    // The attack hints.
    engine::CanvasGroup* attackHintGroup = nullptr;
    engine::UIText* attackTextTips = nullptr; ///< the caption of the attack step shown
    HintCaption releaseText;
    HintCaption swipeText;
    engine::UIImage* touchPoint = nullptr;
    engine::UIImage* finger = nullptr;
    engine::UIImage* attackIcon = nullptr;
    // Anchored y of the attack icon (canvas units): where it rests, and the offsets it sinks to
    // while charging and shoots up by at the release.
    float attackIconDefaultY = 0.0f;
    float attackIconChargingY = -50.0f;
    float attackIconMoveY = 500.0f;
    float attackIconChargeMoveY = 750.0f;
    // Anchored y of the swipe gesture (canvas units).
    float fingerSwipeStartY = 40.0f;
    float fingerSwipeMoveY = 250.0f;
    float fingerToTouchOffsetY = 36.0f; ///< the fingertip above the finger's anchored point
    // The closing banner.
    engine::CanvasGroup* completeGroup = nullptr;
    engine::RectTransform* completeText = nullptr;
    float completeTextMoveX = 250.0f; ///< canvas units left of its place the banner slides in from

    void ShowFreeMoveHint();
    void HideFreeMoveHint();
    void ShowReleaseToAttackHint();
    void HideReleaseToAttackHint();
    void ShowSwipeAttackHint();
    void HideSwipeAttackHint();
    void ShowCompleteHint();
    /// Fades the banner out after delay seconds of real time, then puts the whole layer away.
    void HideCompleteHint(float delay);

    void StartReleaseTouchAnimation();
    void StartSwipeAnimation();
    void StopFingerAnimation();
    void StartAttackIconAnimation(bool charged);
    void StopAttackIconAnimation();

    /// Stops every animation and fade at once and puts every part of the layer away: a tutorial
    /// that starts over begins from a clean layer.
    void HideAll();

    // What the player sees, read off the drawn widgets.
    bool IsShown() const;
    bool IsFreeMoveHintShown() const;
    bool IsAttackHintShown() const;
    bool IsCompleteHintShown() const;
    /// The attack step's caption as drawn.
    const std::string& AttackCaption() const;
    /// Whether any of the eight animation sequences is still held.
    bool HasRunningAnimation() const;

private:
    void ShowCaption(const HintCaption& caption);
    void StartFreeFingerPath();

    engine::Sequence _attackIconFading;
    engine::Sequence _attackIconMoving;
    engine::Sequence _fingerFading;
    engine::Sequence _fingerMoving;
    engine::Sequence _fingerScaling;
    engine::Sequence _touchFading;
    engine::Sequence _touchMoving;
    engine::Sequence _touchScaling;
};
