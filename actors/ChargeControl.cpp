/*
 * Cycles through three states: KeepCharging leaves Normal, FixedUpdate fills the meter and moves
 * Charging to FullCharged, and ReleaseCharge returns to Normal from either. The state guards let
 * callers repeat both calls without restarting an effect.
 */
#include "actors/ChargeControl.h"

#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"
#include "game/GameOptions.h"
#include "presentation/AudioHub.h"
#include "presentation/HapticManager.h"

namespace {
// Pitch level of the sound that tells the player the charge is full.
constexpr int FULL_CHARGE_PITCH_LEVEL = 8;
} // namespace

void ChargeControl::Awake() {
    if (chargingParticles) chargingParticles->Stop();
    if (fullChargedParticles) fullChargedParticles->Stop();
}

void ChargeControl::KeepCharging() {
    if (_state != ChargeState::Normal) return;
    charge = 0.0f;
    _state = ChargeState::Charging;
    if (chargingParticles) chargingParticles->Play(true);
}

void ChargeControl::ReleaseCharge() {
    if (_state == ChargeState::Normal) return;
    // The value is lost here, so a caller that needs the charge for its attack must read it before
    // releasing.
    charge = 0.0f;
    _state = ChargeState::Normal;
    if (chargingParticles) chargingParticles->Stop();
    if (fullChargedParticles) fullChargedParticles->Stop(true, true);
}

void ChargeControl::FixedUpdate() {
    const float dt = engine::Time::DeltaTime();
    if (_state == ChargeState::Charging) {
        charge += chargeSpeed * dt;
        if (charge < GameOptions::FULL_CHARGE_VALUE) return;
        // Cuts off the overshoot of the last step. Leaving Charging also makes the effect, haptic
        // and sound below happen once per charge.
        charge = GameOptions::FULL_CHARGE_VALUE;
        _state = ChargeState::FullCharged;
        _stopChargingDelay = STOP_CHARGING_DELAY;
        if (fullChargedParticles) fullChargedParticles->Play(true);
        if (HapticManager::instance && HapticManager::instance->Enabled())
            HapticManager::instance->PlayAndroidImpact(HapticLevel::Tiny);
        if (AudioHub::instance) AudioHub::instance->PlaySound(SoundEffectType::Button, FULL_CHARGE_PITCH_LEVEL);
    } else if (_state == ChargeState::FullCharged && _stopChargingDelay > 0.0f) {
        // The charging effect overlaps the full-charge one for a moment. The test above zero lets
        // the countdown end in a single Stop.
        _stopChargingDelay -= dt;
        if (_stopChargingDelay <= 0.0f && chargingParticles) chargingParticles->Stop();
    }
}
