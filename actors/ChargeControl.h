#pragma once
// The hero's charge meter: a drag starts charging, each fixed step adds chargeSpeed × the step's
// length (so a charge takes the same game time in slow motion), and a full charge is shown and
// felt. Releasing, being hit or restarting empties it.
#include "engine/scene/Component.h"

namespace engine {
class ParticleSystem;
}

class ChargeControl : public engine::Component {
public:
    enum class ChargeState { Normal = 0, Charging = 1, FullCharged = 2 };

    /// Seconds of game time the charging effect keeps playing after a full charge.
    static constexpr float STOP_CHARGING_DELAY = 0.2f;

    float charge = 0.0f;     ///< 0..1; GameOptions::FULL_CHARGE_VALUE is full
    float chargeSpeed = 1.0f; ///< charge per second of game time
    engine::ParticleSystem* chargingParticles = nullptr;
    engine::ParticleSystem* fullChargedParticles = nullptr;

    /// From Normal only: charge 0, Charging, the charging effect plays. Harmless in other states,
    /// so the drag calls it every frame.
    void KeepCharging();
    /// Unless Normal: charge 0, Normal, both effects stop (the full-charge one is cleared).
    void ReleaseCharge();

    ChargeState State() const { return _state; }

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    ChargeState _state = ChargeState::Normal;
    float _stopChargingDelay = 0.0f; ///< seconds of game time
};
