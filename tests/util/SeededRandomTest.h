#pragma once
// Fixture for tests that draw from the game-wide generator: seeds it and puts the previous state
// back afterwards, so no test changes another's numbers.
#include <cstdint>
#include <gtest/gtest.h>

#include "engine/random/Random.h"

class SeededRandomTest : public ::testing::Test {
protected:
    void SetUp() override {
        _saved = engine::Random::GetState();
        engine::Random::InitState(SEED);
    }
    void TearDown() override { engine::Random::SetState(_saved); }

    /// Numbers drawn while running action.
    template <class Action> static std::uint64_t DrawsOf(Action&& action) {
        const std::uint64_t before = engine::Random::DrawCount();
        action();
        return engine::Random::DrawCount() - before;
    }

    static constexpr int SEED = 42;

private:
    engine::Random::State _saved{};
};
