#pragma once
// The one game-wide random generator. Everything that builds a level draws from it in a
// documented order under the level's seed, so the generator must give the same sequence on every
// compiler and machine: it is our own xoshiro128** (a 128-bit xorshift-family generator) with
// integer-only seeding and mappings (RandomSequence holds the steps). Main thread only.
#include <cstdint>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/random/RandomSequence.h"

namespace engine {

class Random {
public:
    /// The whole generator state; save it with GetState and put it back with SetState.
    using State = RandomSequence::State;

    static State GetState();
    /// Restores a state read with GetState (an all-zero state is not one and would draw zeros).
    static void SetState(const State& state);
    /// Seeds the generator; one seed always gives the same sequence. Before any call the
    /// generator holds the state of seed 0, so unseeded runs are deterministic too.
    static void InitState(int seed);

    // Each of Range(int), Range(float) and Value() draws exactly one number, whatever its
    // arguments: level generation relies on exact draw counts.

    /// Uniform integer in [a, b); a when b <= a.
    static int Range(int a, int b);
    /// Uniform float in the closed range between a and b (either order).
    static float Range(float a, float b);
    /// Uniform float in [0, 1], both ends included.
    static float Value();
    /// Uniform point in the unit disc; draws 2 numbers.
    static Vector2 InsideUnitCircle();
    /// Uniform point in the unit ball; draws 3 numbers.
    static Vector3 InsideUnitSphere();
    /// Uniform unit vector; draws 2 numbers.
    static Vector3 OnUnitSphere();

    /// Numbers drawn since the process started (instrumentation; not part of State).
    static std::uint64_t DrawCount();

private:
    static std::uint32_t NextBits();

    static State s_state;
    static std::uint64_t s_drawCount;
};

} // namespace engine
