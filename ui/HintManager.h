#pragma once
// The three-step tutorial that runs over the play area until the player has finished it once:
// move (walk the hero 3 units), charge and release (hold to a full charge, then let go), and
// swipe (a quick flick). It watches the hero and its drag input, moves the hint layer from step to
// step and, at the end, marks the tutorial done in the progress record (written with the next
// save). A level (re)start during a run starts it over from the first step.
#include "engine/math/Vector2.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Published.h"

class ChargeControl;
class DragInput;
class Player;
class UIHint;

class HintManager : public engine::Component, public engine::Published<HintManager> {
public:
    enum class CheckingInputStatus { ReleaseToAttack = 0, Transitioning = 1, SwipeAttack = 2 };
    /// Where a run of the tutorial stands.
    enum class Step { None, Move, Charge, Release, Swipe, Done };

    static constexpr float MOVE_HINT_DISTANCE = 3.0f;      ///< world units the hero must ride
    static constexpr float SWIPE_MAX_CHARGE = 0.25f;       ///< a flick releases below this charge
    static constexpr float SWIPE_MIN_DRAG = 0.01f;         ///< drag units a flick must travel
    static constexpr float SWIPE_HINT_DELAY = 3.0f;        ///< seconds of game time after the strike
    static constexpr float COMPLETE_HINT_DURATION = 5.0f;  ///< seconds of real time the banner stays

    /// True while the progress record says the tutorial was never completed.
    bool NeedsShowingHint() const;
    /// Starts the tutorial from its first step; a run still going is stopped first, routines,
    /// subscriptions and animations alike.
    void StartHints(UIHint* hintUI, ChargeControl* chargeControl, Player* player);

    void OnDragged(engine::Vector2 delta);
    void OnReleased(engine::Vector2 delta);

    void CompleteMovementHint();
    void StartCheckingReleaseToAttack();
    void CompleteReleaseToAttackHint();
    void CompleteSwipeAttackHint();
    void CompleteHints();

    Step CurrentStep() const { return _step; }
    CheckingInputStatus Status() const { return _checkingStatus; }
    /// Whether the drag and release handlers are on the hero's drag input.
    bool IsListeningToDrags() const { return _dragToken != 0; }

protected:
    void OnDestroy() override;

private:
    engine::Routine CheckPlayerMovement();
    engine::Routine CheckPlayerFullCharge();
    engine::Routine StartCheckingSwipeAttack();
    void StopHints();
    void Unsubscribe();
    void PlayDing() const;

    UIHint* _hintUI = nullptr;
    Player* _player = nullptr;
    ChargeControl* _chargeControl = nullptr;
    engine::Ref<DragInput> _dragInput;
    CheckingInputStatus _checkingStatus = CheckingInputStatus::ReleaseToAttack;
    float _lastCharge = 0.0f;

    Step _step = Step::None;
    int _dragToken = 0;    ///< 0 = not subscribed
    int _releaseToken = 0;
};
