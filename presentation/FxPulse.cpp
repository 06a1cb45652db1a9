/*
 * Drives one sprite with up to three tweens: growth through this object, alpha through the sprite
 * and height through the transform. Play kills the old tweens and resets all three values before
 * starting new ones, so a restart in mid-pulse leaves nothing behind.
 */
#include "presentation/FxPulse.h"

#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace {

// The tweens take plain functions and an untyped target, so each cast here must match the object
// that Play passes.
float PulseGrowth(void* pulse) { return static_cast<FxPulse*>(pulse)->Growth(); }
void SetPulseGrowth(void* pulse, float growth) { static_cast<FxPulse*>(pulse)->SetGrowth(growth); }

float SpriteAlpha(void* sprite) { return static_cast<engine::SpriteRenderer*>(sprite)->color.a; }
void SetSpriteAlpha(void* sprite, float alpha) { static_cast<engine::SpriteRenderer*>(sprite)->color.a = alpha; }

} // namespace

void FxPulse::Awake() {
    _sprite = gameObject->GetComponent<engine::SpriteRenderer>();
    if (!_sprite) engine::Log::Error("FxPulse '", gameObject->Name(), "' has no sprite to pulse");
    // Read once, before any climb, so repeated pulses do not drift upwards.
    _restHeight = transform->LocalPosition().y;
}

void FxPulse::SetGrowth(float growth) {
    _growth = growth;
    // Worked out from size at every step, so a change to size shows at the next one; 2 by 2 at
    // growth 0.2 draws 0.4 by 0.4.
    if (_sprite) _sprite->size = size * growth;
}

void FxPulse::OnEnable() { Play(); }

void FxPulse::Play() {
    if (!_sprite) return;
    KillTweens();
    SetGrowth(startGrowth);
    _sprite->color.a = startAlpha;
    engine::Vector3 local = transform->LocalPosition();
    local.y = _restHeight;
    transform->SetLocalPosition(local);

    _grow = engine::Tween::To(this, &PulseGrowth, &SetPulseGrowth, 1.0f, duration)
                .SetEase(ease)
                .SetDelay(delay)
                .SetLoops(loops)
                .SetLink(gameObject);
    _fade = engine::Tween::To(_sprite, &SpriteAlpha, &SetSpriteAlpha, endAlpha, duration)
                .SetEase(ease)
                .SetDelay(delay)
                .SetLoops(loops)
                .SetLink(gameObject);
    if (rise != 0.0f)
        _climb = engine::Tween::LocalMoveY(transform, _restHeight + rise, duration)
                     .SetEase(ease)
                     .SetDelay(delay)
                     .SetLoops(loops);
}

void FxPulse::OnDisable() { KillTweens(); }

void FxPulse::KillTweens() {
    _grow.Kill();
    _fade.Kill();
    _climb.Kill();
}
