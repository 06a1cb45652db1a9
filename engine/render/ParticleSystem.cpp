#include "engine/render/ParticleSystem.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

constexpr float GRAVITY = 9.81f; ///< world units per second squared

// Steps of the two-dimensional golden-ratio sequence: consecutive emissions land far apart and
// any run of them covers the directions evenly.
constexpr double STEP_U = 0.7548776662466927;
constexpr double STEP_V = 0.5698402909980532;

/// The direction of emission number serial, in the system's own space (its up is +y).
Vector3 EmissionDirection(const ParticleSystem::ShapeModule& shape, std::uint64_t serial) {
    const double k = static_cast<double>(serial);
    const float u = static_cast<float>(std::fmod(0.5 + k * STEP_U, 1.0));
    const float v = static_cast<float>(std::fmod(0.5 + k * STEP_V, 1.0));
    float y = 0.0f;
    switch (shape.shape) {
    case ParticleShape::Sphere: y = 1.0f - 2.0f * u; break;
    case ParticleShape::Hemisphere: y = u; break;
    case ParticleShape::Cone: {
        const float lowest = Mathf::Cos(Mathf::Clamp(shape.angle, 0.0f, 180.0f) * Mathf::Deg2Rad);
        y = 1.0f - u * (1.0f - lowest);
        break;
    }
    }
    const float ring = Mathf::Sqrt(Mathf::Max(0.0f, 1.0f - y * y));
    const float angle = 2.0f * Mathf::PI * v;
    return {ring * Mathf::Cos(angle), y, ring * Mathf::Sin(angle)};
}

/// Every particle system below t, depth first, whether or not the objects between are systems.
template <typename Call> void WalkBelow(const Transform& t, Call& call) {
    for (Transform* child : t.Children()) {
        if (auto* system = child->gameObject->GetComponent<ParticleSystem>()) call(*system);
        WalkBelow(*child, call);
    }
}

} // namespace

void ParticleSystem::Awake() { Reserve(); }

ParticleSystem::~ParticleSystem() { Leave(); }

void ParticleSystem::OnEnable() {
    Join();
    if (main.playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
    // A hidden effect is over: a pooled burst handed out again starts afresh where it is placed,
    // instead of carrying on (or leaving sparks) where it was last shown.
    StopSelf(true);
    Leave();
}

void ParticleSystem::Join() {
    if (_enabledIndex >= 0) return;
    // Room for a level's worth of effects at once, so the list rarely grows in play.
    if (s_enabled.capacity() == 0) s_enabled.reserve(256);
    _enabledIndex = static_cast<int>(s_enabled.size());
    s_enabled.push_back(this);
}

void ParticleSystem::Leave() {
    if (_enabledIndex < 0) return;
    ParticleSystem* last = s_enabled.back();
    s_enabled[static_cast<std::size_t>(_enabledIndex)] = last;
    last->_enabledIndex = _enabledIndex;
    s_enabled.pop_back();
    _enabledIndex = -1;
}

void ParticleSystem::Update() { Simulate(Time::DeltaTime()); }

void ParticleSystem::Reserve() {
    main.maxParticles = Mathf::Max(main.maxParticles, 1);
    _particles.reserve(static_cast<std::size_t>(main.maxParticles));
}

template <typename Call> void ParticleSystem::ForEachChildSystem(Call call) const { WalkBelow(*transform, call); }

void ParticleSystem::Play(bool withChildren) {
    PlaySelf();
    if (withChildren) ForEachChildSystem([](ParticleSystem& system) { system.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    StopSelf(clear);
    if (withChildren) ForEachChildSystem([clear](ParticleSystem& system) { system.StopSelf(clear); });
}

void ParticleSystem::Clear(bool withChildren) {
    _particles.clear();
    if (withChildren) ForEachChildSystem([](ParticleSystem& system) { system._particles.clear(); });
}

bool ParticleSystem::IsEmitting() const { return _playing && _emitting && _delayLeft <= 0.0f; }

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (_playing || !_particles.empty()) return true;
    if (!withChildren) return false;
    bool alive = false;
    ForEachChildSystem([&alive](const ParticleSystem& system) { alive = alive || system._playing || !system._particles.empty(); });
    return alive;
}

void ParticleSystem::PlaySelf() {
    // Playing again while it plays changes nothing, as with a looping effect asked every frame.
    if (_playing && _emitting) return;
    if (static_cast<int>(_particles.capacity()) < main.maxParticles) Reserve();
    _playing = true;
    _emitting = true;
    _cycleDone = false;
    _time = 0.0f;
    _emitCarry = 0.0f;
    _delayLeft = Mathf::Max(main.startDelay, 0.0f);
    if (_delayLeft <= 0.0f) Emit(emission.burstCount);
}

void ParticleSystem::StopSelf(bool clear) {
    _playing = false;
    _emitting = false;
    if (clear) _particles.clear();
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0.0f) return;
    const float fall = GRAVITY * main.gravityModifier * seconds;
    for (std::size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.age += seconds;
        if (p.age >= p.lifetime) {
            p = _particles.back();
            _particles.pop_back();
            continue;
        }
        p.velocity.y -= fall;
        p.position += p.velocity * seconds;
        ++i;
    }

    if (_playing && _emitting) {
        float step = seconds;
        if (_delayLeft > 0.0f) {
            _delayLeft -= step;
            if (_delayLeft > 0.0f) return;
            step = -_delayLeft;
            _delayLeft = 0.0f;
            Emit(emission.burstCount);
        }
        const float duration = Mathf::Max(main.duration, 1e-4f);
        while (step > 0.0f) {
            // Emit by rate up to the end of this cycle, then start the next one (or finish).
            const float remaining = Mathf::Max(duration - _time, 0.0f); // duration may have shrunk
            const float inCycle = Mathf::Min(step, remaining);
            _emitCarry += Mathf::Max(emission.rateOverTime, 0.0f) * inCycle;
            const int count = static_cast<int>(_emitCarry);
            _emitCarry -= static_cast<float>(count);
            Emit(count);
            if (step < remaining) {
                _time += step;
                break;
            }
            step -= remaining;
            if (!main.loop) {
                _time = duration;
                _emitting = false;
                _cycleDone = true;
                break;
            }
            _time = 0.0f;
            Emit(emission.burstCount);
        }
    }
    if (_playing && _cycleDone && _particles.empty()) _playing = false;
}

void ParticleSystem::Emit(int count) {
    const bool world = main.simulationSpace == ParticleSimulationSpace::World;
    const Quaternion rotation = world ? transform->Rotation() : Quaternion::Identity();
    const Vector3 origin = world ? transform->Position() : Vector3::Zero();
    for (int i = 0; i < count; ++i) {
        if (static_cast<int>(_particles.size()) >= main.maxParticles) return;
        const Vector3 direction = rotation * EmissionDirection(shape, _emitted++);
        Particle p;
        p.position = origin + direction * shape.radius;
        p.velocity = direction * main.startSpeed;
        p.color = main.startColor;
        p.size = main.startSize * main.startSizeMultiplier;
        p.age = 0.0f;
        p.lifetime = main.startLifetime;
        _particles.push_back(p);
    }
}

Vector3 ParticleSystem::WorldPosition(const Particle& particle) const {
    if (main.simulationSpace == ParticleSimulationSpace::World) return particle.position;
    return transform->TransformPoint(particle.position);
}

} // namespace engine
