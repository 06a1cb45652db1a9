/*
 * Drives the counter with UpdateComboCount for each new count and Hide at the end, using _visible
 * to tell an entrance from an update. Every update restarts the pop and the delayed fade from full
 * alpha, so the counter dims only while no new count arrives.
 */
#include "ui/UICombo.h"

#include <algorithm>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"
#include "game/GameOptions.h"

void UICombo::Awake() { gameObject->SetActive(false); }

void UICombo::PlaceComboFire() {
    engine::ParticleSystem* fire = comboFire.Get();
    engine::Camera* camera = uiCamera ? uiCamera.Get() : engine::Camera::Main();
    // Returning before _firePlaced is set lets the next entrance try again.
    if (!fire || !camera || !matchRect) return;
    _firePlaced = true;
    engine::Canvas::LayoutAll(); // the rect where it is drawn now
    const engine::Vector2 behind = matchRect->WorldRect().Center();
    engine::Transform* place = fire->transform;
    // The parent is set first and the world position after it, so the fire lands on the computed
    // point and then keeps its place relative to the camera.
    place->SetParent(camera->transform, false);
    place->SetPosition(camera->ScreenToWorldPoint({behind.x, behind.y, comboFireZ}));
    place->SetLocalRotation(engine::Quaternion::Identity()); // flames rise up the screen
}

// A count of 1 gives 1.0, 3 gives 1.1, and 7 or more gives 1.3.
float UICombo::ScaleForCount(int count) { return static_cast<float>(std::min(7, count)) * 0.05f + 0.95f; }

void UICombo::UpdateComboCount(int count) {
    if (!number) return;
    number->text = "x" + std::to_string(count) + "!";
    engine::RectTransform* textRect = number->Rect();
    if (!_visible) {
        // Hide slides the text towards hideOffsetX, so each entrance puts it back and kills that
        // slide below.
        if (textRect) textRect->anchoredPosition = {0.0f, 0.0f};
        gameObject->SetActive(true);
        _visible = true;
        if (!_firePlaced) PlaceComboFire();
        engine::Tween::KillTarget(number->transform);
        if (textRect) engine::Tween::KillTarget(textRect);
    }
    if (engine::ParticleSystem* fire = comboFire.Get(); fire && !fire->IsPlaying()) fire->Play();
    if (canvasGroup) {
        // This also drops the fade started by Hide, whose callback would switch the object off
        // under a returning counter.
        engine::Tween::KillTarget(canvasGroup);
        canvasGroup->alpha = 1.0f;
    }
    engine::Tween::KillTarget(number->transform);
    number->transform->SetLocalScale(engine::Vector3::One() * POP_START_SCALE);
    engine::Tween::Scale(number->transform, ScaleForCount(count), POP_DURATION)
        .SetEase(engine::Ease::OutElastic)
        .SetIgnoreTimeScale(true);
    if (canvasGroup)
        canvasGroup->TweenAlpha(FADED_ALPHA, GameOptions::COMBO_UI_FADE_OUT_DURATION)
            .SetDelay(GameOptions::COMBO_UI_FADE_OUT_DELAY);
}

void UICombo::Hide() {
    if (engine::ParticleSystem* fire = comboFire.Get(); fire && fire->IsPlaying()) fire->Stop();
    // A second Hide ends here, so the slide and fade are not started again.
    if (!_visible) return;
    _visible = false;
    if (number && number->Rect()) number->Rect()->TweenAnchorX(hideOffsetX, HIDE_DURATION);
    if (!canvasGroup) {
        gameObject->SetActive(false);
        return;
    }
    engine::Tween::KillTarget(canvasGroup);
    canvasGroup->TweenAlpha(0.0f, HIDE_DURATION).OnComplete([this] { gameObject->SetActive(false); });
}
