#include "engine/random/Random.h"

#include "engine/math/Mathf.h"
#include "engine/random/RandomSequence.h"

namespace engine {

namespace {

// The seed whose state the generator holds before anyone seeds it.
constexpr int DEFAULT_SEED = 0;

constexpr Random::State StateFromSeed(int seed) { return RandomSequence::StateFromSeed(seed); }

} // namespace

// Computed at compile time, so the state is valid before any other static initialiser runs.
constinit Random::State Random::s_state = StateFromSeed(DEFAULT_SEED);
constinit std::uint64_t Random::s_drawCount = 0;

Random::State Random::GetState() { return s_state; }

void Random::SetState(const State& state) { s_state = state; }

void Random::InitState(int seed) { s_state = StateFromSeed(seed); }

std::uint32_t Random::NextBits() {
    ++s_drawCount;
    return RandomSequence::Step(s_state);
}

int Random::Range(int a, int b) {
    const std::uint32_t bits = NextBits();
    if (b <= a) return a;
    // Multiply-shift maps 32 bits onto the span with one draw (no rejection loop, so the draw
    // count stays exact); the bias is below span / 2^32, far below anything the game can see.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - static_cast<std::int64_t>(a));
    const auto offset = static_cast<std::int64_t>((static_cast<std::uint64_t>(bits) * span) >> 32);
    return static_cast<int>(static_cast<std::int64_t>(a) + offset);
}

float Random::Value() { return RandomSequence::ToValue(NextBits()); }

float Random::Range(float a, float b) { return RandomSequence::ToRange(a, b, Value()); }

Vector2 Random::InsideUnitCircle() {
    // Radius from the square root keeps the density even over the disc's area.
    const float radius = Mathf::Sqrt(Value());
    const float angle = Value() * 2.0f * Mathf::PI;
    return {radius * Mathf::Cos(angle), radius * Mathf::Sin(angle)};
}

Vector3 Random::OnUnitSphere() {
    // Height uniform in [-1, 1] and a uniform angle round it cover the sphere evenly (Archimedes).
    const float height = Range(-1.0f, 1.0f);
    const float angle = Value() * 2.0f * Mathf::PI;
    const float ring = Mathf::Sqrt(Mathf::Max(0.0f, 1.0f - height * height));
    return {ring * Mathf::Cos(angle), height, ring * Mathf::Sin(angle)};
}

Vector3 Random::InsideUnitSphere() {
    const Vector3 direction = OnUnitSphere();
    // Cube root of the radius keeps the density even over the ball's volume.
    return direction * std::cbrt(Value());
}

std::uint64_t Random::DrawCount() { return s_drawCount; }

} // namespace engine
