/*
 * Turns a press into a short chain of scale tweens and one call to each responder. A trigger entry
 * or a direct call runs Press, and its spring-back tween hands over to ShrinkAway on completion.
 * Both tweens act on this object's transform, so killing by transform cancels whichever one is
 * pending.
 */
#include "level/RemoteButton.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "game/GameOptions.h"
#include "game/HapticLevel.h"
#include "game/SoundEffectType.h"
#include "level/RemoteResponder.h"
#include "presentation/AudioHub.h"
#include "presentation/HapticManager.h"

namespace {
const engine::Vector3 PRESSED_SCALE{0.9f, 0.9f, 0.1f};
constexpr float SHRUNK_SCALE = 0.01f;
constexpr int BUTTON_PITCH_LEVEL = 2;
} // namespace

void RemoteButton::OnTriggerEnter(engine::Collider&) { Press(); }

void RemoteButton::Press() {
    if (!_canTrigger) return;
    // Pressed flat, springs back, and after a pause shrinks away.
    transform->SetLocalScale(PRESSED_SCALE);
    // A reusable button can be pressed again while its earlier spring-back or shrink is still
    // pending; dropping that tween keeps two of them from driving one scale.
    engine::Tween::KillTarget(transform);
    engine::Tween::Scale(transform, 1.0f, GameOptions::PROP_REMOTE_BUTTON_DURATION)
        .SetDelay(GameOptions::PROP_REMOTE_BUTTON_DELAY)
        .SetEase(engine::Ease::InOutBack)
        .OnComplete([this] { ShrinkAway(); });
    if (HapticManager* haptics = HapticManager::instance) haptics->PlayHapticFeedback(HapticLevel::Medium);
    if (AudioHub* audio = AudioHub::instance) audio->PlaySound(SoundEffectType::Button, BUTTON_PITCH_LEVEL);
    for (RemoteResponder* responder : responders)
        if (responder) responder->Respond();
    if (oneTimeUse) _canTrigger = false;
}

void RemoteButton::ShrinkAway() {
    engine::Tween::Scale(transform, SHRUNK_SCALE, GameOptions::PROP_REMOTE_BUTTON_DOWN_TIME)
        .SetDelay(GameOptions::PROP_REMOTE_BUTTON_DOWN_DELAY)
        .SetEase(engine::Ease::InBack);
    // The button goes a life time after the moment its shrink was set going.
    if (oneTimeUse) engine::Tween::NewSequence().AppendInterval(GameOptions::PROP_REMOTE_BUTTON_LIFE_TIME)
        .AppendCallback([this] { engine::Destroy(gameObject); })
        .SetLink(gameObject);
}

// The spring-back's callback captures this, so the tween must not outlive the button's active
// time.
void RemoteButton::OnDisable() { engine::Tween::KillTarget(transform); }
