#pragma once
// One opponent on a ground cell: a rider on a spinning top with a model, a rigid body, a melee
// attack and two range detectors. The enemy manager creates it for a group and calls Init, which
// fixes every per-kind number, dresses it in its kind's model and top and tints it by tier, kind
// and hit points. An enemy stays dormant until an alert wakes it.
#include <vector>

#include "actors/EnemyAIState.h"
#include "engine/math/Vector3.h"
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

class Enemy : public engine::Component {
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
    const std::vector<engine::Renderer*>& Renderers() const { return _renderers; }
    engine::Transform* ShootPoint() const { return _shootPoint; }
    engine::Animator* ModelAnimator() const { return _animator; }
    engine::Collider* BodyCollider() const { return _collider; }
    engine::Rigidbody* Body() const { return _rigidbody; }

protected:
    void OnDestroy() override;

private:
    /// The per-kind row: speeds, timings, streak threshold, coins, size, lunge and strength.
    void ApplyTypeSettings();

    // Model.
    engine::Transform* _model = nullptr;
    std::vector<engine::Renderer*> _renderers;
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
    std::vector<Enemy*> _neighbours;
    std::vector<MovementBlocker*> _closeBlockers;
    engine::RoutineHandle _aiLoop;
    EnemyAIState _aiState = EnemyAIState::Disabled;
    engine::RoutineHandle _resumeStableRoutine;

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
