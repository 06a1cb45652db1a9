#pragma once
// The game-wide generator's sequence held by value: seeded the same, it draws exactly the numbers
// Random would, but from a state of its own. For work off the main thread (sound synthesis on a
// worker) that needs fixed noise and must leave the game-wide generator, which only the main
// thread may use, untouched. Random itself steps its state through the functions here.
#include <cstdint>

namespace engine {

class RandomSequence {
public:
    struct State {
        std::uint32_t s0;
        std::uint32_t s1;
        std::uint32_t s2;
        std::uint32_t s3;
        friend bool operator==(const State&, const State&) = default;
    };

    explicit constexpr RandomSequence(int seed) : _state(StateFromSeed(seed)) {}

    /// Uniform float in [0, 1], both ends included; one draw, as Random::Value.
    float Value() { return ToValue(Step(_state)); }
    /// Uniform float in the closed range between a and b; one draw, as Random::Range(float, float).
    float Range(float a, float b) { return ToRange(a, b, Value()); }

    /// The state a seed gives (never all zero).
    static constexpr State StateFromSeed(int seed) {
        std::uint64_t x = static_cast<std::uint32_t>(seed);
        const std::uint64_t a = SplitMix64(x);
        const std::uint64_t b = SplitMix64(x);
        return {static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(a >> 32), static_cast<std::uint32_t>(b),
                static_cast<std::uint32_t>(b >> 32)};
    }
    /// One xoshiro128** step: the next 32 bits, advancing state.
    static std::uint32_t Step(State& s) {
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
    /// The top 24 bits of a draw as a float in [0, 1]: every such fraction is exact in a float.
    static float ToValue(std::uint32_t bits) {
        constexpr std::uint32_t VALUE_BITS = 24;
        constexpr float VALUE_SCALE = 1.0f / static_cast<float>((1u << VALUE_BITS) - 1u);
        return static_cast<float>(bits >> (32 - VALUE_BITS)) * VALUE_SCALE;
    }
    /// a + (b - a) * t kept inside the closed range (rounding may step one ulp outside it).
    static float ToRange(float a, float b, float t);

private:
    static constexpr std::uint32_t RotateLeft(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

    // SplitMix64 step: spreads a small integer seed over the whole 128-bit state. Two consecutive
    // outputs are never both zero, so the state is never all zero.
    static constexpr std::uint64_t SplitMix64(std::uint64_t& x) {
        x += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = x;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    State _state;
};

} // namespace engine
