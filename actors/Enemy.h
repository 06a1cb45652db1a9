#pragma once
// One opponent on a ground cell: a rider on a spinning top with a model, a rigid body, a melee
// attack and two range detectors. The enemy manager creates it for a group and calls Init, which
// fixes every per-kind number, dresses it in its kind's model and top and tints it by tier, kind
// and hit points. An enemy stays dormant until an alert wakes it.
#include <vector>

#include "engine/memory/PoolAllocator.h"
#include "actors/EnemyAIState.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsEvents.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "game/EnemyType.h"

class Attack;
class EnemyManager;
class GyroRotating;
class MovementBlocker;
class RangeDetector;

namespace engine {
class Animator;
class Collider;
class GameObject;
class Renderer;
class Rigidbody;
class Transform;
} // namespace engine

class Enemy : public engine::Component, public engine::PhysicsEvents {
public:
    // Identity.
    EnemyManager* enemyManager = nullptr; ///< the manager that created it
    EnemyType enemyType = EnemyType::BasicMelee;
    bool isBoss = false;
    bool isElite = false;   ///< stood in a rectangle or triangle: brighter colour, triple coins
    int cellIndex = 0;      ///< the ground cell it was created on
    bool rangedEnemy = false; ///< shoots instead of lunging; a Rapid enemy switches during play
    bool tripleShot = false;
    bool activated = false;   ///< woken by an alert

    // Strength.
    int attackLevel = 0;
    int defenseLevel = 0;
    int colorIndex = 0;       ///< picks the hue of its materials
    float hitPoints = 1.0f;   ///< 1 is full health
    int lastHitID = 0;        ///< the last hit id that reached it
    float pushPower = 0.0f;   ///< power of the last push

    // Parts wired by the enemy template.
    engine::Template normalGyroTemplate;
    engine::Template bossGyroTemplate;
    GyroRotating* gyroRotating = nullptr;
    engine::GameObject* defeatTrails = nullptr; ///< trail shown while flying
    ::Attack* attack = nullptr;                 ///< the melee lunge
    RangeDetector* attackRangeDetector = nullptr;
    RangeDetector* otherRangeDectector = nullptr; ///< neighbours and fences

    /// Set-up after creation: model and top, strength levels, the kind's numbers, the attack range,
    /// a random facing and animation speed (two draws), and the tint. enemyManager must be set.
    void Init(EnemyType type, int tier, bool elite, bool boss);
    /// Every renderer of the model and the top take the shared materials of the current tier.
    void UpdateMaterialColor();
    /// The first renderer of the model was on screen at the last visibility pass.
    bool IsVisible() const;
    bool IsUnstunable() const { return _unstunable; }
    bool IsDead() const { return _isDead; }
    bool IsBlownUp() const { return _isBlownUp; }
    bool IsStunned() const { return _isStunned; }
    bool IsRecovering() const { return _isRecovering; }
    bool IsWary() const { return _isWary; }
    bool IsPreparingAttack() const { return _isPreparingAttack; }
    bool PlayerInRange() const { return _playerInRange; }
    bool ShouldMove() const { return _shouldMove; }

    // Reactions to being hit.
    /// The result of every hit: hit points, the hit streak (which can knock the enemy out at
    /// once), then a stun or, below the blow-up threshold, a flight. power 1 or more is a full
    /// charge; direction is the unit push direction in world space.
    void BecomePushed(engine::Vector3 direction, float power, float damage);
    /// Hit points only, and the tint that shows them: no push, stun or flight (the model gallery
    /// steps an enemy through its damage stages this way).
    void TakeDamage(float damage);
    /// A flight of ENEMY_BLOW_UP_DISTANCE x power along direction, landing or falling off the
    /// path; an enemy with no hit points left dies as it takes off and flies 25 % further.
    void BlowUp(engine::Vector3 direction, float power);
    /// A short slide along direction and ENEMY_STUN_DURATION of recovery. playerCollision: the
    /// hero ran into it (shortest slide); stopPlayer: the hit stopped the hero's dash.
    void BecomeStunned(engine::Vector3 direction, bool playerCollision, bool stopPlayer);
    /// The hero ran into an enemy that cannot be stunned; direction points from it to the hero.
    void BounceBack(engine::Vector3 direction);
    /// Defeat, reported once to the game controller; fall: it left the path.
    void Die(bool fall);
    void DestroyEnemy();
    /// The body at rest: no linear or angular velocity (a kinematic body keeps none anyway).
    void ResetRigidbodySpeed();

    // Leaving the world.
    /// World units under the ground's top at which an enemy has left the path for good. The
    /// slab is 1 unit thick and a burial sinks a body 1 unit, so nothing standing, lying or
    /// being buried on the path comes near it, while a body that went over an edge passes it
    /// within a second of falling, still under the path.
    static constexpr float FELL_OFF_DEPTH = 3.0f;
    /// Fallen more than FELL_OFF_DEPTH under the ground it was placed on. A resting body is not
    /// looked at: it has not moved.
    bool IsBelowTheGround() const;
    /// Found below the ground: defeated as a fall (reported once, its coins as for a fall) and
    /// removed. One already defeated is left to the fall or burial that carries it, and only
    /// removed when nothing does.
    void FallOutOfTheWorld();

    // Thinking, chasing and attacking.
    /// Woken by an alert: becomes aware of the hero after a random 0 to 1 s (one draw).
    void Activate();
    /// Raises an alert around it, starts both detectors and the AI.
    void BecomeAwareOfPlayer();
    void StartAI();
    void StopAI();
    /// Takes an attack slot and starts preparing when the quota allows and it is on screen and
    /// alive; otherwise thinks again at once (retried every physics step while in range).
    void PrepareAttack();
    /// Releases the prepared attack towards player: a lunge or shots, then recovery.
    void TriggerAttack(engine::Transform* player);
    void MeleeAttackComplete();
    void LookAtPlayerSmooth(engine::Transform* player);
    /// One step of the AI loop (one physics step of dt seconds of game time) against the hero.
    void StepAI(engine::Transform* player, float dt);
    /// The chase direction before its length is capped: towards heroPosition, away from each
    /// neighbour whose AI runs (1.25 / distance, capped at distance 0.1) and, dominating, along
    /// the push of each close fence.
    engine::Vector3 ChaseDesire(engine::Vector3 heroPosition) const;

    void OnAttackRangeDetectEnter(RangeDetector* detector, engine::GameObject* target);
    void OnAttackRangeDetectExit(RangeDetector* detector, engine::GameObject* target);
    void OnOtherRangeDetectEnter(RangeDetector* detector, engine::GameObject* target);
    void OnOtherRangeDetectExit(RangeDetector* detector, engine::GameObject* target);

    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;

    int HitStreak() const { return _hitStreak; }
    float CurrentRecoveryTime() const { return _currentRecoveryTime; } ///< seconds of game time
    float CurrentAttackTime() const { return _currentAttackTime; }     ///< seconds of game time
    float CurrentThinkTime() const { return _currentThinkTime; }       ///< seconds of game time
    engine::Vector3 CurrentVelocity() const { return _currentVelocity; }
    engine::Vector3 HitGroundPosition() const { return _hitGroundPosition; }
    engine::Vector3 DisappearPosition() const { return _disappearPosition; }
    const engine::PooledVector<Enemy*>& Neighbours() const { return _neighbours; }
    /// Drops every entry of a neighbour that is going away.
    void ForgetNeighbour(const Enemy* neighbour);
    const engine::PooledVector<MovementBlocker*>& CloseBlockers() const { return _closeBlockers; }

    // The kind's numbers, fixed by Init.
    int CoinDropCount() const { return _coinDropCount; }
    float Size() const { return _size; }
    float MaxSpeed() const { return _maxSpeed; }               ///< world units per second
    float AttackPrepareTime() const { return _attackPrepareTime; } ///< seconds of game time
    float ShootPrepareTime() const { return _shootPrepareTime; }   ///< seconds of game time
    float AttackCooldownTime() const { return _attackCooldownTime; } ///< seconds of game time
    float RangedAttackSpeedScale() const { return _rangedAttackSpeedScale; }
    float BlowUpResistHPThreshold() const { return _blowUpResistHPThreshold; }
    float EdgeStumbleResistHPThreshold() const { return _edgeStumbleResistHPThreshold; }
    float DamageThresholdForStoppingPlayer() const { return _damageThresholdForStoppingPlayer; }
    int HitStreakThreshold() const { return _hitStreakThreshold; }
    float AnimationSpeed() const { return _animationSpeed; }
    EnemyAIState AIState() const { return _aiState; }

    engine::Transform* Model() const { return _model; }
    engine::Renderer* GyroRenderer() const { return _gyroRenderer; }
    const engine::PooledVector<engine::Renderer*>& Renderers() const { return _renderers; }
    engine::Transform* ShootPoint() const { return _shootPoint; }
    engine::Animator* ModelAnimator() const { return _animator; }
    engine::Collider* BodyCollider() const { return _collider; }
    engine::Rigidbody* Body() const { return _rigidbody; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine AILoop();
    /// The landing after the flight: off the path into the fall, or down on the ground, dead
    /// (buried later) or unstable until it recovers.
    engine::Routine FinishBlowUp();
    engine::Routine ResumeStableOnTheGround(float delay);
    engine::Routine BecomeAwareAfter(float delay);
    /// The hero's transform as the manager knows it, or null before the hero is placed.
    engine::Transform* PlayerTransform() const;
    void LandDead();
    /// The game controller's defeat and flung-enemy handlers.
    void ReportDefeat(bool fall);
    void ReportCollided(Enemy* pushingEnemy);
    void Unsubscribe();
    /// Drops the speed a contact gave the body along the ground, keeping its fall.
    void StopSliding();

    /// The per-kind row: speeds, timings, streak threshold, coins, size, lunge and strength.
    void ApplyTypeSettings();

    // Model.
    engine::Transform* _model = nullptr;
    engine::PooledVector<engine::Renderer*> _renderers;
    engine::Renderer* _gyroRenderer = nullptr;
    engine::Collider* _collider = nullptr;
    engine::Rigidbody* _rigidbody = nullptr;
    engine::Transform* _shootPoint = nullptr;
    engine::Animator* _animator = nullptr;
    float _animationSpeed = 1.0f;

    // Per-kind numbers.
    int _coinDropCount = 1;
    float _size = 1.0f;
    float _maxSpeed = 0.0f;            ///< world units per second
    float _attackPrepareTime = 0.0f;   ///< seconds of game time
    float _shootPrepareTime = 0.0f;    ///< seconds of game time
    float _attackCooldownTime = 0.0f;  ///< seconds of game time
    float _rangedAttackSpeedScale = 1.0f;
    float _blowUpResistHPThreshold = 0.5f;
    float _edgeStumbleResistHPThreshold = 0.0f;
    float _damageThresholdForStoppingPlayer = 0.1f;
    int _hitStreakThreshold = 10;

    // Hit streak.
    int _hitStreak = 0;
    float _timeLastPushed = -1000.0f; ///< game time, seconds

    /// World y of the ground's top where it was placed.
    float _groundHeight = 0.0f;

    // Flight.
    engine::Vector3 _hitGroundPosition;
    engine::Vector3 _disappearPosition;

    // Thinking and motion.
    float _currentAttackTime = 0.0f;   ///< seconds of game time
    float _currentRecoveryTime = 0.0f; ///< seconds of game time
    float _currentThinkTime = 0.0f;    ///< seconds of game time
    engine::Vector3 _currentVelocity;
    engine::Vector3 _velocitySmoothDamp;
    float _lookRotateSmoothDamp = 0.0f;
    static constexpr std::size_t NEIGHBOUR_CAPACITY = 32;
    static constexpr std::size_t CLOSE_BLOCKER_CAPACITY = 8;
    engine::PooledVector<Enemy*> _neighbours;
    engine::PooledVector<Enemy*> _heldBy; ///< the enemies that keep this one among their neighbours
    void AddNeighbour(Enemy* other);
    void RemoveNeighbour(Enemy* other);
    void ClearNeighbours();
    engine::PooledVector<MovementBlocker*> _closeBlockers;
    engine::RoutineHandle _aiLoop;
    EnemyAIState _aiState = EnemyAIState::Disabled;
    engine::RoutineHandle _resumeStableRoutine;
    engine::RoutineHandle _blowUpRoutine;
    engine::RoutineHandle _awareRoutine;
    // The detectors this enemy listens to, checked before unsubscribing (they may go first when
    // the scene is torn down).
    engine::Ref<RangeDetector> _subscribedAttackRange;
    engine::Ref<RangeDetector> _subscribedOtherRange;

    // Flags.
    bool _isDead = false;
    bool _shouldMove = false;
    bool _isWary = false;
    bool _isRecovering = false;
    bool _isBlownUp = false;
    bool _isStunned = false;
    bool _isPreparingAttack = false;
    bool _playerInRange = false;
    bool _unstunable = false;
};
