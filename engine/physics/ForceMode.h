#pragma once
// How Rigidbody::AddForce reads its vector.
namespace engine {

enum class ForceMode {
    Force,          ///< newtons: applied over the next step, divided by the mass
    Impulse,        ///< newton seconds: an instant change of momentum, divided by the mass
    Acceleration,   ///< units per second squared: applied over the next step, mass ignored
    VelocityChange, ///< units per second: an instant change of velocity, mass ignored
};

} // namespace engine
