#include "actors/PlayerController.h"

#include "actors/Attack.h"
#include "actors/ChargeControl.h"
#include "actors/DragInput.h"
#include "actors/Player.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "game/GameOptions.h"
#include "presentation/CameraZoomManager.h"
#include "presentation/TimeScaleManager.h"
#include "engine/ui/UIEventSystem.h"

using engine::Mathf;
using engine::Vector3;

void PlayerController::Awake() {
    _player = gameObject->GetComponent<Player>();
    _chargeControl = gameObject->GetComponent<ChargeControl>();
}

void PlayerController::Start() {
    // The player's root is settled once every component on the hero is awake.
    if (_player) _target = _player->root ? _player->root : _player->transform;
    _inputVec.y = 0.0f;
    if (!dragInput) return;
    _subscribedTo = dragInput;
    _draggedToken = dragInput->onDragged.Subscribe([this](engine::Vector2 delta) { OnDragged(delta); });
    _releasedToken = dragInput->onDragReleased.Subscribe([this](engine::Vector2 delta) { OnDragReleased(delta); });
}

void PlayerController::OnDestroy() {
    DragInput* input = _subscribedTo.Get();
    if (!input) return;
    input->onDragged.Unsubscribe(_draggedToken);
    input->onDragReleased.Unsubscribe(_releasedToken);
}

void PlayerController::StartController() {
    _dragging = false;
    SetEnabled(true);
}

void PlayerController::StopController() { SetEnabled(false); }

bool PlayerController::IsInGracePeriod() const { return _dragging && _timeSinceDraggingStarted < GRACE_PERIOD; }

bool PlayerController::IsOverUI() const {
    // What the UI draws catches the pointer: the HUD's buttons, and the open settings panel's
    // close button and the open skin page over the whole screen.
    return engine::UIEventSystem::IsPointerOverUI();
}

void PlayerController::OnDragged(engine::Vector2 delta) {
    if (!Enabled() || !_player || !_target || _player->IsBusy() || IsOverUI()) return;

    _inputVec = {delta.x, 0.0f, delta.y};
    const float magnitude = _inputVec.Magnitude();
    // Screen right is world +x and screen up is world +z, whatever the camera does.
    if (magnitude >= GameOptions::INPUT_VALID_MIN_MAG)
        _target->SetRotation(engine::Quaternion::LookRotation(_inputVec / magnitude, Vector3::Up()));

    // A drag of one twelfth of the screen width or more is full speed.
    _player->UpdateMoveSpeed(Mathf::Min(magnitude, 1.0f), true);
    if (_chargeControl) _chargeControl->KeepCharging();

    if (!_dragging) {
        _timeSinceDraggingStarted = 0.0f;
        _dragging = true;
    }
    _timeSinceDraggingStarted += engine::Time::DeltaTime();
}

void PlayerController::OnDragReleased(engine::Vector2 delta) {
    if (!Enabled() || !_player || !_target) return;
    // A stunned hero ignores the release entirely: the drag and the charge stay as they are.
    if (_player->IsBusy()) return;

    _dragging = false;
    _player->UpdateMoveSpeed(0.0f, false);

    if (IsOverUI()) {
        if (_chargeControl) _chargeControl->ReleaseCharge();
        return;
    }

    // Back to normal speed at once; a slow motion still running may slow it again later.
    if (timeScaleManager) timeScaleManager->RestoreTimeScale();

    _inputVec = {delta.x, 0.0f, delta.y};
    const float magnitude = _inputVec.Magnitude();
    Vector3 direction;
    if (magnitude >= GameOptions::INPUT_VALID_MIN_MAG) {
        direction = _inputVec / magnitude;
        _target->SetRotation(engine::Quaternion::LookRotation(direction, Vector3::Up()));
    } else {
        direction = _target->Forward();
    }

    // The charge of the last completed physics step, before it is released.
    const float charge = _chargeControl ? _chargeControl->charge : 0.0f;
    const bool fullCharged = charge >= GameOptions::FULL_CHARGE_VALUE;
    const float power = fullCharged ? GameOptions::FULL_CHARGE_ATTACK_POWER : Mathf::Max(charge, GameOptions::MIN_ATTACK_POWER);
    _player->Attack(direction, power, fullCharged);

    Attack* attack = _player->currentAttack;
    if (attack) {
        // The dash runs in the physics step, so the hero's body moves with it.
        const float distance = attack->MoveDistanceForCharge(charge);
        engine::Tween::KillTarget(_target);
        engine::Tween::Move(_target, _target->Position() + direction * distance, attack->movementDuration)
            .SetDelay(attack->movementDelay)
            .SetEase(attack->movementEase)
            .SetUpdate(engine::UpdateType::Fixed);
    }

    if (_chargeControl) _chargeControl->ReleaseCharge();

    if (attack && CameraZoomManager::instance) {
        const float multiplier = Mathf::Lerp(GameOptions::MIN_ZOOM_OUT_SCALE, GameOptions::MAX_ZOOM_OUT_SCALE, charge);
        CameraZoomManager::instance->PlayZoomOutEffect(multiplier, attack->movementDelay, attack->movementDuration,
                                                       attack->movementEase);
    }
}
