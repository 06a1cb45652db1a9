#pragma once
// The hero: a rider on a spinning top that moves over the ground cells by physics, carries the
// light and heavy attacks of its skin, can be stunned (pushed back a short way, unable to act),
// darkens as it loses hit points and falls down when they run out. The drag controller steers it;
// every contact that matters to the rules goes to the game controller.
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsEvents.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class Attack;
class CameraFollow;
class GyroRotating;
class MovementBlocker;
struct SkinData;

namespace engine {
class Animator;
class Collider;
class GameObject;
class Renderer;
class Rigidbody;
class Transform;
struct Template;
} // namespace engine

class Player : public engine::Component, public engine::PhysicsEvents {
public:
    /// Darkest tint, at 0 hit points: 40 % grey.
    static constexpr float MIN_TINT = 0.4f;
    /// World units per fixed step that each fence pushes the hero back by while it is inside.
    static constexpr float BLOCKER_PUSH_STEP = 0.1f;
    /// A dash stops when the hero faces a fence this much or more (dot of facing and push < this).
    static constexpr float BLOCKER_FACING_DOT = 0.35f;
    /// Weight of each fence's push when it deflects a stun.
    static constexpr float BLOCKER_STUN_DEFLECTION = 1.5f;

    Player();

    /// The hero's transform (the hero object's own when left null): its forward is the facing;
    /// the rider model and both attacks are its children; the drag controller turns and dashes it.
    engine::Transform* root = nullptr;
    GyroRotating* gyroRotating = nullptr; ///< spins the top model, which goes under it
    ::Attack* currentAttack = nullptr;      ///< the attack last started (light after a skin change)
    float speed = 9.0f;                   ///< world units per second at full speed scale
    float hitPoints;                      ///< GameOptions::PLAYER_MAX_HIT_POINTS is full
    int skinId = 0;
    engine::GameObject* comboFeverFx = nullptr; ///< the combo fever effect, taken by the effects

    bool IsDead() const { return _isDead; }
    bool IsAttacking() const { return _attacking; }
    /// Stunned: the hero takes no commands.
    bool IsBusy() const { return _isStunned; }

    /// Wears a skin: new top and rider models and a new pair of attacks (the old ones go at the
    /// end of the frame); the light attack becomes the current one.
    void UpdateSkin(const SkinData& skin);
    /// Binds the camera follower and makes it follow the hero.
    void BindCameraFollow(CameraFollow* follow);
    /// speedScale 0..1 from the drag length; also the follower's look-ahead.
    void UpdateMoveSpeed(float speedScale, bool shouldMove);
    /// Starts the heavy attack (fullCharged) or the light one, finishing the other, from the
    /// hero's position now; each start reserves the attack's TotalHitCount hit ids.
    void Attack(engine::Vector3 direction, float power, bool fullCharged);
    /// Ends a dash: kills every tween on the hero's transform.
    void StopAttackMovement();
    /// Pushes the hero distance world units along direction (deflected by the fences it is in)
    /// over duration seconds of game time; no commands until then.
    void BecomeStunned(engine::Vector3 direction, float distance, float duration);
    void TakeDamage(float damage);
    /// Knocked down: thrown along direction, the top tipped over, the rider hidden, layer DEAD.
    void FallDown(engine::Vector3 direction);
    /// Alive and idle at position, full hit points, layer PLAYER, no fences or props remembered.
    void Reset(engine::Vector3 position);
    /// Forgets a fence (one that was opened while the hero was inside it).
    void RemoveBlocker(MovementBlocker* blocker);
    /// Tints the top and the rider by hit points, from white at full health to MIN_TINT grey.
    void UpdateMaterialColor();

    // What the hero is wearing and touching, for the game controller, effects and tests.
    ::Attack* LightAttack() const { return _lightAttack; }
    ::Attack* HeavyAttack() const { return _heavyAttack; }
    engine::GameObject* GyroModel() const { return _gyroModel; }
    engine::GameObject* CharacterModel() const { return _characterModel; }
    engine::Animator* CharacterAnimator() const { return _animator; }
    /// The rider's shoot point, or null when its model has no ModelInfo with one.
    engine::Transform* ShootPoint() const { return _shootPoint; }
    /// The tint of the last UpdateMaterialColor (grey levels, alpha 1); the models' own colours
    /// are multiplied by it.
    engine::Color Tint() const { return _tint; }
    float SpeedScale() const { return _speedScale; }
    bool ShouldMove() const { return _shouldMove; }
    bool IsStunned() const { return _isStunned; }
    /// Displacement of the last moving physics step before props slowed it, world units.
    engine::Vector3 MoveStep() const { return _moveStep; }
    int BlockerCount() const { return static_cast<int>(_blockers.size()); }
    int SlowerCount() const { return static_cast<int>(_slowers.size()); }

    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

private:
    /// A renderer of the worn models with the colour its template gave it, which the tint darkens.
    struct TintedRenderer {
        engine::Ref<engine::Renderer> renderer;
        engine::Color baseColor;
    };

    ::Attack* CreateAttack(const engine::Template& source, ::Attack* previous);
    void RememberTint(engine::Renderer* renderer);
    /// Sum of the fences' pushes, each BLOCKER_PUSH_STEP long.
    engine::Vector3 BlockerPush() const;
    /// Drops fences and props that were destroyed while the hero touched them.
    void ForgetDestroyedContacts();
    void KillTweens();

    engine::GameObject* _gyroModel = nullptr;
    engine::GameObject* _characterModel = nullptr;
    /// The top model's renderer first, then every renderer of the rider model.
    std::vector<TintedRenderer> _tinted;
    ::Attack* _lightAttack = nullptr;
    ::Attack* _heavyAttack = nullptr;
    engine::Animator* _animator = nullptr;
    engine::Transform* _shootPoint = nullptr;
    engine::Rigidbody* _rigidbody = nullptr;
    engine::Collider* _collider = nullptr;
    CameraFollow* _cameraFollow = nullptr;
    engine::Vector3 _moveStep;
    float _speedScale = 0.0f;
    int _hitID = 1;
    bool _isDead = false;
    bool _shouldMove = false;
    bool _attacking = false;
    bool _isStunned = false;
    float _remainAttackTime = 0.0f;  ///< seconds of game time
    float _remainStunnedTime = 0.0f; ///< seconds of game time
    engine::Color _tint = engine::Color::White();
    const engine::Vector3 _zeroVelocity;
    const engine::Vector3 _upDirection;
    /// Fences whose trigger volumes the hero is inside (a fence may be listed once per volume).
    static constexpr std::size_t TOUCHED_CAPACITY = 16;
    std::vector<engine::Ref<MovementBlocker>> _blockers;
    /// Bodies of the movable props the hero is touching, once per touching collider.
    std::vector<engine::Ref<engine::Rigidbody>> _slowers;
};
