#pragma once
// A particle effect's state and a small CPU simulation of its particles on game time (positions,
// velocities, ages), for a drawing backend to show. The particle store is sized once, at Awake or
// when maxParticles changes at the next Play, so steady play allocates nothing.
//
// Enabled systems (active object, enabled component) are listed in EnabledSystems() for the
// drawing backend; the list keeps its room, so switching effects on and off allocates nothing
// once it has grown.
//
// Emission directions follow a fixed golden-angle spiral, not random draws: an effect looks the
// same on every run and never moves the game-wide random sequence that gameplay reads.
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

enum class ParticleSimulationSpace {
    Local, ///< particles move with the object (charging glow on the hero)
    World, ///< particles stay where they were emitted (sparks of a hit)
};

enum class ParticleShape {
    Sphere,     ///< in every direction
    Hemisphere, ///< the half towards the object's up (+y)
    Cone,       ///< around the object's up within shapeAngle
};

class ParticleSystem : public Component {
public:
    struct MainModule {
        float duration = 1.0f;          ///< seconds of game time of one cycle, > 0
        bool loop = true;               ///< start a new cycle after each one
        float startDelay = 0.0f;        ///< seconds of game time from Play to the first emission
        float startLifetime = 1.0f;     ///< seconds of game time a particle lives
        float startSpeed = 2.0f;        ///< world units per second along its emission direction
        float startSize = 0.2f;         ///< world units
        float startSizeMultiplier = 1.0f; ///< scales startSize (effects sized to a ring radius)
        Color startColor = Color::White();
        float gravityModifier = 0.0f;   ///< times 9.81 units per second squared, downwards
        int maxParticles = 64;          ///< alive at once, >= 1; further emissions are dropped
        bool playOnAwake = false;       ///< play whenever the object becomes active
        ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    };
    struct EmissionModule {
        float rateOverTime = 10.0f; ///< particles per second of game time while emitting
        int burstCount = 0;         ///< particles emitted at once at the start of each cycle
    };
    struct ShapeModule {
        ParticleShape shape = ParticleShape::Sphere;
        float radius = 0.0f;   ///< world units; particles start this far out along their direction
        float angle = 25.0f;   ///< degrees, half angle of the cone
    };

    struct Particle {
        Vector3 position; ///< in the simulation space (local: relative to the object)
        Vector3 velocity; ///< world units per second, same space
        Color color;
        float size;       ///< world units
        float age;        ///< seconds of game time since emission
        float lifetime;   ///< seconds of game time
    };

    ParticleSystem() = default;
    ~ParticleSystem() override;
    ParticleSystem(const ParticleSystem&) = delete;
    ParticleSystem& operator=(const ParticleSystem&) = delete;

    /// The systems enabled now, in no particular order (a leaving one swaps with the last).
    static const std::vector<ParticleSystem*>& EnabledSystems() { return s_enabled; }

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;

    /// Starts (or resumes emitting) from the beginning of a cycle; withChildren also plays every
    /// particle system below this object (active or not).
    void Play(bool withChildren = true);
    /// Stops emitting; live particles finish their lives unless clear is set.
    void Stop(bool withChildren = true, bool clear = false);
    /// Removes every live particle; emission goes on if playing.
    void Clear(bool withChildren = true);
    /// Between Play and Stop; a non-looping system also stops playing on its own once its cycle
    /// is over and its last particle died.
    bool IsPlaying() const { return _playing; }
    /// Playing and inside a cycle (not in the start delay, not past a non-looping cycle).
    bool IsEmitting() const;
    /// Playing or still showing particles, here or (withChildren) below.
    bool IsAlive(bool withChildren = true) const;

    /// Advances the simulation by seconds of game time (the update does this each frame).
    void Simulate(float seconds);

    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& Particles() const { return _particles; }
    /// A particle's position in world space.
    Vector3 WorldPosition(const Particle& particle) const;
    /// Particles emitted since creation.
    std::uint64_t EmittedCount() const { return _emitted; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void PlaySelf();
    void StopSelf(bool clear);
    void Emit(int count);
    void Reserve();
    template <typename Call> void ForEachChildSystem(Call call) const;
    void Join();
    void Leave();

    static inline std::vector<ParticleSystem*> s_enabled;

    std::vector<Particle> _particles;
    bool _playing = false;
    bool _emitting = false;    ///< stopped systems keep their particles but emit no more
    float _time = 0.0f;        ///< seconds of game time into the current cycle (after the delay)
    float _delayLeft = 0.0f;   ///< seconds of game time of start delay still to wait
    float _emitCarry = 0.0f;   ///< fractional particles owed by the rate
    bool _cycleDone = false;   ///< a non-looping cycle ran out
    std::uint64_t _emitted = 0;
    int _enabledIndex = -1;    ///< place in s_enabled, -1 when not listed
};

} // namespace engine
