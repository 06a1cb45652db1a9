/*
 * Runs the hero: its looks, attacks, stuns, knock-down and contacts. UpdateSkin builds the models
 * and both attacks; Attack, BecomeStunned and FallDown then set a state flag, and FixedUpdate acts
 * on the first flag that holds, in the order attack, stun, death, walking, standing. Tweens on
 * root carry the dash, the stun slide and the fall, while walking moves the rigidbody. The contact
 * callbacks fill _blockers and _slowers, which FixedUpdate reads after dropping destroyed entries.
 * Reset ends all of these states and clears both lists.
 */
#include "actors/Player.h"

#include <algorithm>

#include "actors/Attack.h"
#include "actors/Enemy.h"
#include "actors/GyroRotating.h"
#include "actors/ModelInfo.h"
#include "actors/PlayerAnimation.h"
#include "actors/PlayerShader.h"
#include "engine/animation/Animator.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/GameManager.h"
#include "game/GameOptions.h"
#include "game/Layers.h"
#include "game/SkinData.h"
#include "level/CheckPointZone.h"
#include "level/Coin.h"
#include "level/MovementBlocker.h"
#include "presentation/AudioHub.h"
#include "presentation/CameraFollow.h"
#include "presentation/HapticManager.h"

using engine::Vector3;

namespace {
// Pitch level of the thud when the hero is stunned.
constexpr int STUNNED_PITCH_LEVEL = -3;
} // namespace

Player::Player()
    : hitPoints(GameOptions::PLAYER_MAX_HIT_POINTS), _zeroVelocity(Vector3::Zero()), _upDirection(Vector3::Up()) {
    // Room for more blocking and slowing things at once than a level holds, so touching one in
    // a fight allocates nothing.
    _blockers.reserve(TOUCHED_CAPACITY);
    _slowers.reserve(TOUCHED_CAPACITY);
}

void Player::Awake() {
    // Models, attacks and tweens all work on root, so it falls back to this object's own transform
    // when none was assigned.
    if (!root) root = transform;
    _rigidbody = gameObject->GetComponent<engine::Rigidbody>();
    _collider = gameObject->GetComponent<engine::Collider>();
}

// Wearing a skin ---------------------------------------------------------------------------------

void Player::UpdateSkin(const SkinData& skin) {
    // The entries belong to the models destroyed below; RememberTint fills the list again from the
    // new ones.
    _tinted.clear();

    if (_gyroModel) engine::Destroy(_gyroModel);
    _gyroModel = nullptr;
    if (skin.gyroTemplate && gyroRotating) {
        _gyroModel = engine::Instantiate(skin.gyroTemplate, gyroRotating->transform);
        RememberTint(_gyroModel->GetComponentInChildren<engine::Renderer>(true));
    }

    if (_characterModel) engine::Destroy(_characterModel);
    _characterModel = nullptr;
    // Both pointers lead into the character model just destroyed. A skin without a hero template
    // leaves them null, so users of _animator check it first.
    _animator = nullptr;
    _shootPoint = nullptr;
    if (skin.heroTemplate) {
        _characterModel = engine::Instantiate(skin.heroTemplate, root);
        _characterModel->transform->SetLocalPosition(skin.heroOffset);
        std::vector<engine::Renderer*> renderers;
        _characterModel->GetComponentsInChildren(renderers, true);
        for (engine::Renderer* renderer : renderers) RememberTint(renderer);
        _animator = _characterModel->GetComponentInChildren<engine::Animator>(true);
        if (auto* info = _characterModel->GetComponentInChildren<ModelInfo>(true)) _shootPoint = info->shootPoint;
    }

    // The attacks come after the character model because CreateAttack hands them the _shootPoint
    // found on it.
    _lightAttack = CreateAttack(skin.lightAttack, _lightAttack);
    _heavyAttack = CreateAttack(skin.heavyAttack, _heavyAttack);

    // The old currentAttack was destroyed with its object, so it must point at a new attack before
    // anything uses it.
    currentAttack = _lightAttack;
    if (_animator) {
        if (_lightAttack) _animator->SetFloat(PlayerAnimation::LIGHT_ATTACK_SPEED_ID, _lightAttack->animationSpeed);
        if (_heavyAttack) _animator->SetFloat(PlayerAnimation::HEAVY_ATTACK_SPEED_ID, _heavyAttack->animationSpeed);
    }
    skinId = skin.skinId;
}

::Attack* Player::CreateAttack(const engine::Template& source, ::Attack* previous) {
    // The previous attack goes even when the new skin has no template. The slot is then null, and
    // Attack returns early for that kind of blow.
    if (previous) engine::Destroy(previous->gameObject);
    if (!source) {
        engine::Log::Error("Skin has no attack template!");
        return nullptr;
    }
    engine::GameObject* object = engine::Instantiate(source, root);
    // The leading :: picks the class; inside Player the bare name Attack means the method.
    auto* attack = object->GetComponentInChildren<::Attack>(true);
    if (!attack) {
        engine::Log::Error("Attack template ", source.name, " carries no Attack!");
        return nullptr;
    }
    attack->InitTimingActions();
    attack->shootPoint = _shootPoint;
    return attack;
}

void Player::RememberTint(engine::Renderer* renderer) {
    if (!renderer) return;
    // The models are solid colours, so the tint darkens each material's own colour instead of
    // replacing it; the first GetMaterial gives the renderer a copy of its own to darken.
    const engine::Material* shared = renderer->SharedMaterial();
    // A missing material or colour property counts as white, which leaves the tint unchanged when
    // multiplied.
    const engine::Color base = shared && shared->HasProperty(PlayerShader::ColorId())
                                   ? shared->GetColor(PlayerShader::ColorId())
                                   : engine::Color::White();
    // Only the base colour is recorded here; UpdateMaterialColor does the darkening. It multiplies
    // this base each time, so repeated hits do not darken an already darkened colour.
    _tinted.push_back({renderer, base});
}

void Player::UpdateMaterialColor() {
    // Brightness follows hit points on a scale of 0 to 1: at 1 the models show their own colours,
    // at 0.5 they are halfway down to MIN_TINT, and at 0 they are at MIN_TINT.
    const float c = engine::Mathf::Lerp(MIN_TINT, 1.0f, hitPoints);
    _tint = engine::Color(c, c, c, 1.0f);
    for (TintedRenderer& entry : _tinted)
        if (engine::Renderer* renderer = entry.renderer.Get())
            renderer->GetMaterial()->SetColor(PlayerShader::ColorId(), entry.baseColor * _tint);
}

// Commands ---------------------------------------------------------------------------------------

void Player::BindCameraFollow(CameraFollow* follow) {
    _cameraFollow = follow;
    if (follow) follow->SetTarget(root);
}

// The camera gets the same scale as the hero's walk, so both change together. The stun, the fall
// and Reset switch walking off, and only a call here switches it on again.
void Player::UpdateMoveSpeed(float speedScale, bool shouldMove) {
    _shouldMove = shouldMove;
    _speedScale = speedScale;
    if (_cameraFollow) _cameraFollow->forwardScale = speedScale;
}

void Player::Attack(Vector3 direction, float power, bool fullCharged) {
    int state;
    if (fullCharged) {
        currentAttack = _heavyAttack;
        // The other attack is finished first, so a light and a heavy one are not left under way
        // together.
        if (_lightAttack) _lightAttack->FinishAttack();
        state = PlayerAnimation::HEAVY_ATTACK_STATE;
    } else {
        currentAttack = _lightAttack;
        if (_heavyAttack) _heavyAttack->FinishAttack();
        state = PlayerAnimation::LIGHT_ATTACK_STATE;
    }
    if (!currentAttack) return;

    currentAttack->StartAttack(root->Position(), direction, power, fullCharged, _hitID);
    // Every pulse and projectile of this start takes the next id above the base.
    _hitID += currentAttack->TotalHitCount();

    _attacking = true;
    // FixedUpdate counts this down and, at zero, finishes the attack and returns the animator to
    // its normal state.
    _remainAttackTime = currentAttack->attackDuration;
    if (_animator) _animator->SetInteger(PlayerAnimation::STATE_ID, state);
}

// Enemy::BecomePushed calls this when a hit is too weak to carry the hero through. Only the motion
// ends: _attacking and its timer run on, so the attack still finishes at its usual time.
void Player::StopAttackMovement() { KillTweens(); }

void Player::KillTweens() { engine::Tween::KillTarget(root); }

void Player::BecomeStunned(Vector3 direction, float distance, float duration) {
    // Walking stays off after the stun runs out, until UpdateMoveSpeed is called again.
    UpdateMoveSpeed(0.0f, false);
    _remainStunnedTime = duration;
    _isStunned = true;

    // The loop below dereferences every blocker, so destroyed ones must go first.
    ForgetDestroyedContacts();
    // Each touched fence bends the slide towards its own push. The sum is normalized below, so
    // fences turn the slide but do not lengthen it.
    for (const auto& blocker : _blockers) direction += blocker->PushingDirection() * BLOCKER_STUN_DEFLECTION;

    if (_rigidbody) _rigidbody->SetVelocity(_zeroVelocity);
    KillTweens();
    // Frame time and out-quad (the default easing): the push is felt, not simulated.
    engine::Tween::Move(root, root->Position() + direction.Normalized() * distance, duration);

    if (AudioHub::instance) AudioHub::instance->PlaySound(SoundEffectType::Button, STUNNED_PITCH_LEVEL);
}

// Lowers the hit points and darkens the models, nothing more: it does not test for zero, and
// FallDown is a separate call.
void Player::TakeDamage(float damage) {
    hitPoints -= damage;
    UpdateMaterialColor();
}

void Player::FallDown(Vector3 direction) {
    using engine::Ease;
    using engine::Tween;
    using engine::UpdateType;

    _isDead = true;
    _shouldMove = false;
    if (_rigidbody) {
        _rigidbody->SetVelocity(_zeroVelocity);
        // The tweens below own the height during the fall, so gravity must not pull against them.
        // Reset turns it back on.
        _rigidbody->SetUseGravity(false);
    }
    gameObject->SetLayer(Layers::DEAD);

    // Looks against the throw, so the hero falls backwards.
    root->SetRotation(engine::Quaternion::LookRotation(-direction, Vector3::Up()));

    // Thrown back in the physics step, with a hop on top of the throw.
    const Vector3 landing = root->Position() + direction * GameOptions::PLAYER_FALL_DOWN_DISTANCE;
    const float duration = GameOptions::PLAYER_FALL_DOWN_DURATION;
    // X and Z are tweened apart from Y so that the hop below can shape the height by itself.
    Tween::MoveX(root, landing.x, duration).SetEase(Ease::Linear).SetUpdate(UpdateType::Fixed);
    Tween::MoveZ(root, landing.z, duration).SetEase(Ease::Linear).SetUpdate(UpdateType::Fixed);
    // The rise and the drop take half the duration each, so the hop lands just as the throw ends:
    // with a duration of 1 s the top comes at 0.5 s. It ends at height 0, the same height that
    // walking pins the hero to.
    Tween::NewSequence()
        .Append(Tween::MoveY(root, GameOptions::PLAYER_FALL_DOWN_MOVE_Y, duration * 0.5f).SetEase(Ease::OutCubic))
        .Append(Tween::MoveY(root, 0.0f, duration * 0.5f).SetEase(Ease::InSine))
        .SetUpdate(UpdateType::Fixed);

    if (gyroRotating) {
        // The spin stops before the tilt is set, because Spin writes all three angles every frame
        // and would undo a tilt on the transform it turns.
        gyroRotating->StopRotating();
        gyroRotating->transform->SetLocalEulerAngles({GameOptions::GYRO_DOWN_ON_GROUND_ANGLE_X, 0.0f, 0.0f});
    }
    if (_characterModel) _characterModel->SetActive(false);

    if (HapticManager::instance) HapticManager::instance->PlayHapticFeedback(HapticLevel::Light);
    if (AudioHub::instance) {
        AudioHub::instance->PlayAttackSoundWithRandomPitch(AttackSoundEffectType::Whoosh);
        AudioHub::instance->PlaySound(SoundEffectType::PlayerDown);
    }
}

void Player::Reset(Vector3 position) {
    // A tween left running would drag the hero away from the new position.
    KillTweens();
    root->SetPosition(position);
    root->SetRotation(engine::Quaternion::Identity());
    if (_rigidbody) {
        _rigidbody->SetVelocity(_zeroVelocity);
        _rigidbody->SetUseGravity(true);
    }
    gameObject->SetLayer(Layers::PLAYER);
    // The hero has left whatever it was touching. An exit reported later for one of these finds no
    // entry and does nothing.
    _blockers.clear();
    _slowers.clear();

    // Undoes what FallDown did to the top and the character model; a living hero keeps its spin as
    // it is.
    if (_isDead) {
        _isDead = false;
        if (gyroRotating) {
            gyroRotating->transform->SetLocalRotation(engine::Quaternion::Identity());
            gyroRotating->StartRotating();
        }
        if (_characterModel) _characterModel->SetActive(true);
    }

    hitPoints = GameOptions::PLAYER_MAX_HIT_POINTS;
    UpdateMaterialColor();

    _shouldMove = false;
    _attacking = false;
    _isStunned = false;
    _remainAttackTime = 0.0f;
    _remainStunnedTime = 0.0f;

    // Puts the camera's object at the hero at once instead of leaving it to catch up from the old
    // place.
    if (_cameraFollow) _cameraFollow->transform->SetPosition(root->Position());
}

// Erases a single entry, matching the single one that OnTriggerEnter adds per contact. A blocker
// that is not listed is ignored.
void Player::RemoveBlocker(MovementBlocker* blocker) {
    const auto found = std::find(_blockers.begin(), _blockers.end(), engine::Ref<MovementBlocker>(blocker));
    if (found != _blockers.end()) _blockers.erase(found);
}

// Every frame and every physics step -------------------------------------------------------------

void Player::Update() {
    // The attacks' phase timers run in frame time.
    if (_lightAttack) _lightAttack->UpdateTimingActions();
    if (_heavyAttack) _heavyAttack->UpdateTimingActions();
}

// Each touched fence adds one step, so two fences in a corner push diagonally. The step is per
// physics step, not per second. Run ForgetDestroyedContacts first, as every entry is dereferenced.
Vector3 Player::BlockerPush() const {
    Vector3 sum;
    for (const auto& blocker : _blockers) sum += blocker->PushingDirection() * BLOCKER_PUSH_STEP;
    return sum;
}

// Without this, a destroyed blocker would be dereferenced and a destroyed prop would go on slowing
// the hero.
void Player::ForgetDestroyedContacts() {
    _blockers.erase(std::remove_if(_blockers.begin(), _blockers.end(), [](const auto& b) { return !b; }),
                    _blockers.end());
    _slowers.erase(std::remove_if(_slowers.begin(), _slowers.end(), [](const auto& s) { return !s; }),
                   _slowers.end());
}

void Player::FixedUpdate() {
    if (!_rigidbody) return;
    const float dt = engine::Time::DeltaTime();
    ForgetDestroyedContacts();

    if (_attacking) {
        _remainAttackTime -= dt;
        if (_remainAttackTime <= 0.0f) {
            if (currentAttack) currentAttack->FinishAttack();
            _attacking = false;
            if (_animator) _animator->SetInteger(PlayerAnimation::STATE_ID, PlayerAnimation::NORMAL_STATE);
        }
        if (!_blockers.empty()) {
            const Vector3 forward = root->Forward();
            for (const auto& blocker : _blockers) {
                // The dash stops when it heads into a fence.
                if (Vector3::Dot(forward, blocker->PushingDirection()) < BLOCKER_FACING_DOT) {
                    KillTweens();
                    break;
                }
            }
            // Applied even after the dash was stopped, so the hero is eased out of the fence
            // during the attack.
            _rigidbody->MovePosition(_rigidbody->Position() + BlockerPush());
        }
        // Without fences the dash tween alone moves the hero.
    } else if (_isStunned) {
        // The stun tween moves the hero.
        _remainStunnedTime -= dt;
        if (_remainStunnedTime <= 0.0f) _isStunned = false;
    } else if (_isDead) {
        // The knock-down tweens move the hero.
    } else if (_shouldMove) {
        Vector3 direction = root->Forward();
        for (const auto& blocker : _blockers) {
            // A fence cancels only the part of the motion that runs against its push.
            const Vector3 push = blocker->PushingDirection();
            // Take a heading of (0.6, 0, 0.8) into a fence pushing (-1, 0, 0): 0.6 * -1 is
            // negative, so x becomes 0, and normalizing gives (0, 0, 1), a slide along the fence
            // at full speed. Motion away from the fence is untouched. A push with an x part is
            // judged by x alone. Two fences blocking both axes leave a zero direction and no step.
            if (push.x != 0.0f) {
                if (direction.x * push.x < 0.0f) direction.x = 0.0f;
            } else if (push.z != 0.0f) {
                if (direction.z * push.z < 0.0f) direction.z = 0.0f;
            }
        }
        Vector3 step = direction.Normalized() * speed * _speedScale * dt;
        // Stored before the slowing below, so it holds the full step and not the distance really
        // walked.
        _moveStep = step;
        const int slowers = static_cast<int>(_slowers.size());
        // Each touched prop takes off the same share of the full step: with a share of 0.2, two
        // props would leave 0.6 of it.
        if (slowers > 0) step *= 1.0f - GameOptions::PROP_SLOW_PLAYER_SCALE * static_cast<float>(slowers);
        const Vector3 position = _rigidbody->Position();
        // The height is pinned to the ground while moving.
        _rigidbody->MovePosition({position.x + step.x, 0.0f, position.z + step.z});
    } else {
        // Standing still clears sideways speed, so a shove does not carry the hero on, but keeps
        // vertical speed for falling.
        const Vector3 velocity = _rigidbody->Velocity();
        _rigidbody->SetVelocity({0.0f, velocity.y, 0.0f});
        if (!_blockers.empty()) _rigidbody->MovePosition(_rigidbody->Position() + BlockerPush());
    }
}

// Contacts ---------------------------------------------------------------------------------------

void Player::OnCollisionEnter(const engine::Collision& collision) {
    const int layer = collision.Layer();
    if (layer == Layers::ENEMY) {
        Enemy* enemy = collision.gameObject->GetComponentInParent<Enemy>();
        if (!enemy) {
            engine::Log::Error("Failed to find Enemy!");
            return;
        }
        if (GameManager::instance) GameManager::instance->PlayerCollidesEnemy(enemy);
    } else if (layer == Layers::MOVABLE_PROP) {
        // One entry per contact begun, removed again by OnCollisionExit; the number of entries
        // sets how much the hero is slowed.
        if (collision.rigidbody) _slowers.emplace_back(collision.rigidbody);
    }
}

void Player::OnCollisionExit(const engine::Collision& collision) {
    if (collision.Layer() != Layers::MOVABLE_PROP || !collision.rigidbody) return;
    const auto found = std::find(_slowers.begin(), _slowers.end(), engine::Ref<engine::Rigidbody>(collision.rigidbody));
    if (found != _slowers.end()) _slowers.erase(found);
}

void Player::OnTriggerEnter(engine::Collider& other) {
    const int layer = other.gameObject->Layer();
    if (layer == Layers::COIN) {
        if (auto* coin = other.gameObject->GetComponent<Coin>()) coin->StartBeingCollected(_upDirection);
    } else if (layer == Layers::OUTSIDE) {
        // Any tween on root ends at the fence, a stun slide as well as a dash.
        KillTweens();
        if (auto* blocker = other.gameObject->GetComponent<MovementBlocker>()) _blockers.emplace_back(blocker);
    } else if (layer == Layers::CHECK_POINT) {
        auto* zone = other.gameObject->GetComponent<CheckPointZone>();
        if (zone && GameManager::instance) GameManager::instance->PlayerEnterCheckPointZone(zone);
    }
}

// OnTriggerEnter stops the tween running at first touch; this also stops one started while the
// hero is still touching the fence.
void Player::OnTriggerStay(engine::Collider& other) {
    // No dash may carry the hero through a fence.
    if (other.gameObject->Layer() == Layers::OUTSIDE) KillTweens();
}

void Player::OnTriggerExit(engine::Collider& other) {
    const int layer = other.gameObject->Layer();
    if (layer == Layers::OUTSIDE) {
        // Once unlisted, the fence no longer pushes the hero or cancels part of its walk.
        if (auto* blocker = other.gameObject->GetComponent<MovementBlocker>()) RemoveBlocker(blocker);
    } else if (layer == Layers::CHECK_POINT) {
        auto* zone = other.gameObject->GetComponent<CheckPointZone>();
        if (zone && GameManager::instance) GameManager::instance->PlayerExitCheckPointZone(zone);
    }
}
