#include "engine/random/Random.h"

#include "engine/math/Mathf.h"

namespace engine {

namespace {

// The seed whose state the generator holds before anyone seeds it.
constexpr int DEFAULT_SEED = 0;
// Value() uses the top 24 bits of a draw: every such fraction is exact in a float.
constexpr std::uint32_t VALUE_BITS = 24;
constexpr float VALUE_SCALE = 1.0f / static_cast<float>((1u << VALUE_BITS) - 1u);

// SplitMix64 step: spreads a small integer seed over the whole 128-bit state. Two consecutive
// outputs are never both zero, so the state is never all zero.
constexpr std::uint64_t SplitMix64(std::uint64_t& x) {
    x += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = x;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr Random::State StateFromSeed(int seed) {
    std::uint64_t x = static_cast<std::uint32_t>(seed);
    const std::uint64_t a = SplitMix64(x);
    const std::uint64_t b = SplitMix64(x);
    return {static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(a >> 32), static_cast<std::uint32_t>(b),
            static_cast<std::uint32_t>(b >> 32)};
}

constexpr std::uint32_t RotateLeft(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

} // namespace

// Computed at compile time, so the state is valid before any other static initialiser runs.
constinit Random::State Random::s_state = StateFromSeed(DEFAULT_SEED);
constinit std::uint64_t Random::s_drawCount = 0;

Random::State Random::GetState() { return s_state; }

void Random::SetState(const State& state) { s_state = state; }

void Random::InitState(int seed) { s_state = StateFromSeed(seed); }

std::uint32_t Random::NextBits() {
    ++s_drawCount;
    State& s = s_state;
    const std::uint32_t result = RotateLeft(s.s1 * 5u, 7) * 9u;
    const std::uint32_t t = s.s1 << 9;
    s.s2 ^= s.s0;
    s.s3 ^= s.s1;
    s.s1 ^= s.s2;
    s.s0 ^= s.s3;
    s.s2 ^= t;
    s.s3 = RotateLeft(s.s3, 11);
    return result;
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

float Random::Value() { return static_cast<float>(NextBits() >> (32 - VALUE_BITS)) * VALUE_SCALE; }

float Random::Range(float a, float b) {
    const float t = Value();
    // Rounding of a + (b - a) * t may step one ulp outside the range; keep it closed and inside.
    return Mathf::Clamp(a + (b - a) * t, Mathf::Min(a, b), Mathf::Max(a, b));
}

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
