// Enemy thinking: waking, awareness, the AI loop run once per physics step (think, chase while
// keeping apart and away from fences, hold, prepare, attack, recover), the detectors' handlers and
// the Rapid enemy's switch between lunging and shooting.
#include <algorithm>
#include <cmath>
#include <limits>

#include "actors/Attack.h"
#include "actors/Enemy.h"
#include "actors/EnemyAnimation.h"
#include "actors/EnemyManager.h"
#include "actors/RangeDetector.h"
#include "engine/animation/Animator.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/random/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "game/GameManager.h"
#include "game/GameOptions.h"
#include "game/Layers.h"
#include "level/MovementBlocker.h"

using engine::Vector3;

namespace {

constexpr float HOLD_SMOOTH_TIME = 0.2f;  ///< seconds, slowing down while the hero is in range
constexpr float CHASE_SMOOTH_TIME = 0.5f; ///< seconds, speeding up towards the chase velocity
constexpr float TURN_SMOOTH_TIME = 0.2f;  ///< seconds
constexpr float SMOOTH_MAX_SPEED = 100.0f;
/// Each running neighbour pushes with NEIGHBOUR_PUSH / max(distance, NEIGHBOUR_MIN_DISTANCE).
constexpr float NEIGHBOUR_PUSH = 0.25f * 5.0f;
constexpr float NEIGHBOUR_MIN_DISTANCE = 0.1f; ///< world units
constexpr float BLOCKER_PUSH = 100.0f;         ///< fences outweigh everything else
/// Rapid: chance to stay or turn melee after an attack when close (or already ranged), else.
constexpr float RAPID_CLOSE_DISTANCE = 2.0f; ///< world units
constexpr float RAPID_MELEE_CHANCE_CLOSE = 0.8f;
constexpr float RAPID_MELEE_CHANCE_FAR = 0.2f;
constexpr float RAPID_RANGED_COOLDOWN = 0.75f; ///< seconds of game time
constexpr float RAPID_MELEE_COOLDOWN = 0.5f;   ///< seconds of game time

// Erases only the first match and keeps the order of the rest; an item that is not in the list
// changes nothing.
template <class T, class A> void RemoveFrom(std::vector<T*, A>& list, const T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

/// Enemies move and turn on the ground plane, whatever the height of what they look at.
Vector3 Flat(Vector3 v) { return {v.x, 0.0f, v.z}; }

// Zero degrees faces +Z and 90 faces +X, hence x before z in atan2: an offset of (1, 0, 1) gives
// 45 degrees. Height is ignored.
float YawTowards(Vector3 from, Vector3 to) {
    const Vector3 d = to - from;
    return std::atan2(d.x, d.z) * engine::Mathf::Rad2Deg;
}

} // namespace

void Enemy::Awake() {
    // Room for a crowd's neighbours and a cell's fences up front: the lists fill during a fight,
    // where growing them would allocate.
    _neighbours.reserve(NEIGHBOUR_CAPACITY);
    _heldBy.reserve(NEIGHBOUR_CAPACITY);
    // The detectors sleep until the enemy wakes; their colliders are made ready now, with the level.
    for (RangeDetector* detector : {attackRangeDetector, otherRangeDectector})
        if (detector)
            if (engine::Collider* collider = detector->gameObject->GetComponent<engine::Collider>()) collider->Prepare();
    _closeBlockers.reserve(CLOSE_BLOCKER_CAPACITY);
    if (attackRangeDetector) {
        attackRangeDetector->onEnterDetected.push_back(
            [this](RangeDetector* d, engine::GameObject* t) { OnAttackRangeDetectEnter(d, t); });
        attackRangeDetector->onExitDetected.push_back(
            [this](RangeDetector* d, engine::GameObject* t) { OnAttackRangeDetectExit(d, t); });
        // Kept apart from the public pointer so that Unsubscribe clears the detector that really
        // received these handlers, which capture this enemy's raw pointer.
        _subscribedAttackRange = attackRangeDetector;
    }
    if (otherRangeDectector) {
        otherRangeDectector->onEnterDetected.push_back(
            [this](RangeDetector* d, engine::GameObject* t) { OnOtherRangeDetectEnter(d, t); });
        otherRangeDectector->onExitDetected.push_back(
            [this](RangeDetector* d, engine::GameObject* t) { OnOtherRangeDetectExit(d, t); });
        _subscribedOtherRange = otherRangeDectector;
    }
}

// Empties the listener lists whole instead of picking out its own handlers, so a listener added by
// anyone else would go too. A second call finds both references reset and does nothing.
void Enemy::Unsubscribe() {
    // The detectors are this enemy's own children and hold no other listeners.
    for (engine::Ref<RangeDetector>* ref : {&_subscribedAttackRange, &_subscribedOtherRange}) {
        if (RangeDetector* detector = ref->Get()) {
            detector->onEnterDetected.clear();
            detector->onExitDetected.clear();
        }
        ref->Reset();
    }
}

engine::Transform* Enemy::PlayerTransform() const { return enemyManager ? enemyManager->PlayerTransform() : nullptr; }

void Enemy::Activate() {
    if (activated || _isBlownUp) return;
    activated = true;
    StopRoutine(_awareRoutine);
    // The random wait of up to a second spreads out the reactions of enemies woken together. The
    // activated flag above makes repeated alerts harmless: they neither restart nor shorten the
    // wait.
    _awareRoutine = StartRoutine(BecomeAwareAfter(engine::Random::Range(0.0f, 1.0f)));
    if (_animator) _animator->cullingMode = engine::AnimatorCullingMode::CullCompletely;
}

engine::Routine Enemy::BecomeAwareAfter(float delay) {
    co_await engine::WaitForSeconds{delay};
    // The wait is over, so the handle is dropped before the enemy goes on and no longer refers to
    // this finishing routine.
    _awareRoutine = {};
    BecomeAwareOfPlayer();
}

void Enemy::BecomeAwareOfPlayer() {
    if (_isBlownUp) return;
    if (enemyManager) enemyManager->EnemyMakeAlert(this);
    // Neighbours need more than a plain clear, because each of them also lists this enemy in its
    // _heldBy. Blockers keep no such back link.
    ClearNeighbours();
    _closeBlockers.clear();
    // Switching a detector on reports again what is already inside it, refilling both lists. One
    // that is on already (a woken enemy that a stun made aware first) is switched off before, or
    // the lists would stay empty until something new came in.
    for (RangeDetector* detector : {attackRangeDetector, otherRangeDectector}) {
        if (!detector) continue;
        detector->StopDetecting();
        detector->StartDetecting();
    }
    _isWary = true;
    if (_animator) _animator->SetBool(EnemyAnimation::IN_BATTLE_ID, true);
    StartAI();
}

// Begins again from the thinking state with no speed. It can be called while the loop runs: the
// state is reset and the loop carries on.
void Enemy::StartAI() {
    ResetRigidbodySpeed();
    _currentThinkTime = 0.0f;
    _aiState = EnemyAIState::Thinking;
    _currentVelocity = Vector3::Zero();
    _shouldMove = true;
    // A second loop would step the enemy twice per physics step, doubling its timers and movement.
    if (!_aiLoop.IsRunning()) _aiLoop = StartRoutine(AILoop());
}

// The Disabled state matters beyond the loop: ChaseDesire skips disabled neighbours, so a stopped
// enemy no longer pushes the others away.
void Enemy::StopAI() {
    _aiState = EnemyAIState::Disabled;
    StopRoutine(_aiLoop);
}

engine::Routine Enemy::AILoop() {
    engine::Transform* player = PlayerTransform();
    for (;;) {
        // Looked up again on each step until the manager has a hero; from then on the loop keeps
        // that pointer.
        if (!player) player = PlayerTransform();
        if (player) StepAI(player, engine::Time::FixedDeltaTime());
        co_await engine::WaitForFixedStep{};
    }
}

// One step runs in a fixed order: thinking, then recovery, then the attack wind-up, then movement.
// Thinking and recovery return early, so the enemy neither winds up nor moves during them.
void Enemy::StepAI(engine::Transform* player, float dt) {
    if (_aiState == EnemyAIState::Disabled) return;
    // The AI alone moves the enemy along the ground, by placing its body. A shove from the hero's
    // body or a prop would otherwise keep its speed, and fences are triggers: it would slide on
    // over the edge.
    StopSliding();
    switch (_aiState) {
    case EnemyAIState::Disabled:
        return;
    case EnemyAIState::Thinking:
        if (_currentThinkTime < GameOptions::ENEMY_THINK_DURATION) {
            _currentThinkTime += dt;
            LookAtPlayerSmooth(player);
        } else if (_playerInRange) {
            // May be refused, which leaves the enemy thinking with a full timer; it then asks
            // again on the next step, or starts chasing if the hero has left.
            PrepareAttack();
        } else {
            _aiState = EnemyAIState::SearchAndKill;
        }
        return;
    case EnemyAIState::SearchAndKill:
        break;
    }

    if (_isRecovering) {
        if (_currentRecoveryTime > 0.0f) {
            _currentRecoveryTime -= dt; // stands still, facing where it faced
            return;
        }
        // TriggerAttack starts the recovery with _isRecovering and _unstunable; the blown-up and
        // stunned flags are cleared here as well, so they end with the same timer.
        _isBlownUp = false;
        _isRecovering = false;
        _isStunned = false;
        _unstunable = false;
        _shouldMove = true;
        // A hero who came into range during the recovery was only noted by
        // OnAttackRangeDetectEnter, so the attack is requested now.
        if (_playerInRange) PrepareAttack();
        return;
    }

    if (_isPreparingAttack) {
        const float prepareTime = rangedEnemy ? _shootPrepareTime : _attackPrepareTime;
        // The wind-up counts on even if the hero leaves the range, while the enemy chases. The
        // test is strict: with a prepare time of 0 the first step only adds dt and the second one
        // attacks.
        if (_currentAttackTime > prepareTime)
            TriggerAttack(player);
        else
            _currentAttackTime += dt;
    }

    const Vector3 position = transform->Position();
    // The hero's position at the enemy's own height, so that LookAt turns the enemy without
    // tilting it.
    const Vector3 heroPosition = {player->Position().x, position.y, player->Position().z};
    if (_playerInRange) {
        _currentVelocity = Vector3::SmoothDamp(_currentVelocity, Vector3::Zero(), _velocitySmoothDamp, HOLD_SMOOTH_TIME,
                                               SMOOTH_MAX_SPEED, dt);
        transform->LookAt(heroPosition, Vector3::Up());
        if (_shouldMove && _rigidbody) _rigidbody->MovePosition(position + _currentVelocity * dt);
        return;
    }

    Vector3 desired = ChaseDesire(heroPosition);
    // Only longer sums are cut to length 1. Shorter ones stay, so opposing pushes slow the enemy:
    // a neighbour 2.5 units straight ahead pushes back 1.25 / 2.5 = 0.5, leaving half speed.
    if (desired.SqrMagnitude() > 1.0f) desired = desired.Normalized();
    _currentVelocity = Vector3::SmoothDamp(_currentVelocity, desired * _maxSpeed, _velocitySmoothDamp,
                                           CHASE_SMOOTH_TIME, SMOOTH_MAX_SPEED, dt);
    if (_shouldMove && _rigidbody) _rigidbody->MovePosition(position + _currentVelocity * dt);
    transform->LookAt(heroPosition, Vector3::Up());
}

// Adds a unit vector towards the hero, a push away from each active neighbour and a push from each
// close fence. The sum is not limited here; StepAI does that.
Vector3 Enemy::ChaseDesire(Vector3 heroPosition) const {
    const Vector3 position = transform->Position();
    Vector3 desired = Flat(heroPosition - position).Normalized();
    for (const Enemy* neighbour : _neighbours) {
        if (neighbour->_aiState == EnemyAIState::Disabled) continue;
        const Vector3 away = Flat(position - neighbour->transform->Position());
        const float distance = away.Magnitude();
        if (distance <= 0.0f) continue; // on top of each other: no direction to part along
        // At 1.25 units the push is 1, enough to cancel the chase when the neighbour stands
        // straight ahead. Below 0.1 units it stays at 12.5.
        desired += away / distance * (NEIGHBOUR_PUSH / std::max(distance, NEIGHBOUR_MIN_DISTANCE));
    }
    // Grows with the crowd so that neighbours cannot outweigh a fence: three of them push with at
    // most 37.5 against a weight of 300. The lower bound of 1 keeps the fence working when there
    // are no neighbours.
    const float fenceWeight = BLOCKER_PUSH * static_cast<float>(std::max(static_cast<int>(_neighbours.size()), 1));
    for (const MovementBlocker* blocker : _closeBlockers) desired += blocker->PushingDirection() * fenceWeight;
    return desired;
}

void Enemy::LookAtPlayerSmooth(engine::Transform* player) {
    const float currentYaw = transform->EulerAngles().y;
    const float targetYaw = YawTowards(transform->Position(), player->Position());
    // Uses the fixed step as its time, so it must run once per physics step. The smoothing speed
    // is carried between calls in _lookRotateSmoothDamp.
    const float yaw = engine::Mathf::SmoothDampAngle(currentYaw, targetYaw, _lookRotateSmoothDamp, TURN_SMOOTH_TIME,
                                                     engine::Mathf::Infinity, engine::Time::FixedDeltaTime());
    transform->SetEulerAngles({0.0f, yaw, 0.0f});
}

// Asks the manager for an attacker slot. If granted, the wind-up starts; if the quota is full, the
// enemy is out of sight or dead, or there is no manager, it goes back to thinking.
void Enemy::PrepareAttack() {
    if (enemyManager && !enemyManager->WillExceedAttackerQuota(this) && IsVisible() && !_isDead) {
        _currentAttackTime = 0.0f;
        _isPreparingAttack = true;
        enemyManager->RegisterAttacker(this);
        // Needed when the call comes during thinking, since StepAI counts the wind-up only in this
        // state.
        _aiState = EnemyAIState::SearchAndKill;
        if (_animator) _animator->SetTrigger(rangedEnemy ? EnemyAnimation::SHOOT_ID : EnemyAnimation::ATTACK_ID);
        return;
    }
    if (enemyManager) enemyManager->UnregisterAttacker(this);
    // A full timer skips the turning phase, so the next step tries again at once.
    _currentThinkTime = GameOptions::ENEMY_THINK_DURATION;
    _aiState = EnemyAIState::Thinking;
}

void Enemy::TriggerAttack(engine::Transform* player) {
    _isPreparingAttack = false;
    _isRecovering = true;
    _unstunable = true;
    // Read before the Rapid switch below, so this recovery still uses the cooldown of the kind
    // that attacked; the new one counts from the next attack.
    _currentRecoveryTime = _attackCooldownTime;

    const Vector3 to = Flat(player->Position() - transform->Position());
    const float distance = to.Magnitude();
    // With the hero at the same ground position there is no direction; zero avoids dividing by
    // zero, and a lunge then stays in place.
    const Vector3 direction = distance > std::numeric_limits<float>::min() ? to / distance : Vector3::Zero();

    if (rangedEnemy) {
        if (GameManager* game = GameManager::instance) {
            if (!_shootPoint) engine::Log::Error("Ranged enemy '", gameObject->Name(), "' has no shoot point");
            const Vector3 position = _shootPoint ? _shootPoint->Position() : transform->Position();
            game->EnemyShootProjectile(this, position, direction, _rangedAttackSpeedScale);
            if (tripleShot) {
                for (float angle : {-GameOptions::ENEMY_TRIPLE_SHOT_ANGLE, GameOptions::ENEMY_TRIPLE_SHOT_ANGLE})
                    game->EnemyShootProjectile(this, position,
                                               engine::Quaternion::AngleAxis(angle, Vector3::Up()) * direction,
                                               _rangedAttackSpeedScale);
            }
        }
        // A shooter frees its slot as soon as it has fired, while a melee enemy keeps its slot
        // until the lunge ends.
        if (enemyManager) enemyManager->UnregisterAttacker(this);
    } else {
        transform->LookAt(transform->Position() + to, Vector3::Up());
        if (attack) {
            attack->EnableHitCollision();
            // The lunge covers a fixed distance, not the distance to the hero. Its end switches
            // the hit collision off and frees the slot.
            engine::Tween::Move(transform, transform->Position() + direction * attack->minMoveDistance,
                                attack->attackDuration)
                .SetEase(engine::Ease::OutSine)
                .OnComplete([this] { MeleeAttackComplete(); });
        } else {
            // Without an attack there is no tween to finish, so the slot is freed here.
            MeleeAttackComplete();
        }
    }

    if (enemyType == EnemyType::Rapid) {
        // Leaves its slot under its current kind before it switches.
        const float stayMeleeChance =
            distance < RAPID_CLOSE_DISTANCE || rangedEnemy ? RAPID_MELEE_CHANCE_CLOSE : RAPID_MELEE_CHANCE_FAR;
        // The chance is that of being melee next. A melee enemy 5 units away gets 0.2 and so turns
        // ranged about four times in five; one that has just shot gets 0.8 at any distance.
        rangedEnemy = engine::Random::Value() > stayMeleeChance;
        if (rangedEnemy) {
            if (attackRangeDetector) attackRangeDetector->UpdateRadius(GameOptions::ENEMY_RANGED_ATTACK_RADIUS);
            _attackCooldownTime = RAPID_RANGED_COOLDOWN;
        } else {
            if (attackRangeDetector)
                attackRangeDetector->UpdateRadius(GameOptions::ENEMY_MELEE_ATTACK_RADIUS * _size);
            _attackCooldownTime = RAPID_MELEE_COOLDOWN;
        }
    }
}

void Enemy::MeleeAttackComplete() {
    if (attack) attack->DisableHitCollision();
    if (enemyManager) enemyManager->UnregisterAttacker(this);
}

void Enemy::OnAttackRangeDetectEnter(RangeDetector*, engine::GameObject*) {
    _playerInRange = true;
    // Can cut the thinking short. During recovery only the flag is set, and StepAI acts on it when
    // the recovery ends.
    if (!_isRecovering) PrepareAttack();
}

void Enemy::OnAttackRangeDetectExit(RangeDetector*, engine::GameObject*) { _playerInRange = false; }

// Works on one side only: it compares the pointer, removes every copy and leaves the neighbour's
// own _heldBy as it is.
void Enemy::ForgetNeighbour(const Enemy* neighbour) {
    _neighbours.erase(std::remove(_neighbours.begin(), _neighbours.end(), neighbour), _neighbours.end());
}

// The back link tells the other enemy who holds a pointer to it. Duplicates are allowed: one with
// two colliders in range is listed twice, pushes twice, and loses one entry per exit.
void Enemy::AddNeighbour(Enemy* other) {
    _neighbours.push_back(other);
    other->_heldBy.push_back(this);
}

void Enemy::RemoveNeighbour(Enemy* other) {
    auto it = std::find(_neighbours.begin(), _neighbours.end(), other);
    if (it == _neighbours.end()) return;
    _neighbours.erase(it);
    // Takes out one back link for the one entry erased, so both lists keep matching counts.
    RemoveFrom(other->_heldBy, static_cast<const Enemy*>(this));
}

void Enemy::ClearNeighbours() {
    for (Enemy* neighbour : _neighbours) RemoveFrom(neighbour->_heldBy, static_cast<const Enemy*>(this));
    _neighbours.clear();
}

void Enemy::OnOtherRangeDetectEnter(RangeDetector*, engine::GameObject* target) {
    if (!target) return;
    if (target->Layer() == Layers::OUTSIDE) {
        if (MovementBlocker* blocker = target->GetComponent<MovementBlocker>())
            _closeBlockers.push_back(blocker);
        else
            engine::Log::Error("Failed to find MovementBlocker: ", target->Name());
    } else if (target->Layer() == Layers::ENEMY) {
        Enemy* other = target->GetComponentInParent<Enemy>();
        // The detector may also report this enemy's own colliders; without the check it would
        // become its own neighbour.
        if (other && other != this) AddNeighbour(other);
    }
}

void Enemy::OnOtherRangeDetectExit(RangeDetector*, engine::GameObject* target) {
    if (!target) return;
    if (target->Layer() == Layers::OUTSIDE) {
        if (MovementBlocker* blocker = target->GetComponent<MovementBlocker>())
            RemoveFrom(_closeBlockers, blocker);
        else
            engine::Log::Error("Failed to find MovementBlocker: ", target->Name());
    } else if (target->Layer() == Layers::ENEMY) {
        // Needs no check for itself, since this enemy is never in its own list and RemoveNeighbour
        // ignores unknown ones.
        if (Enemy* other = target->GetComponentInParent<Enemy>()) RemoveNeighbour(other);
    }
}
