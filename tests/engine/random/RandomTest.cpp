/*
 * Pins down the static engine::Random generator and the separate engine::RandomSequence: fixed
 * values per seed, saving and restoring of the state, the count of numbers each draw consumes, and
 * the spread of int and float ranges. All tests share one process-wide generator, so the fixture
 * saves its state before a test body and puts it back afterwards. Tests that compare values seed
 * the generator themselves, which keeps them independent of the order they run in. Draw counts are
 * compared as differences, because the counter keeps running across tests.
 */
#include "engine/random/Random.h"
#include "engine/random/RandomSequence.h"

#include <array>
#include <gtest/gtest.h>
#include <vector>

using engine::Random;

namespace {
// Keeps the generator state of the rest of the suite untouched.
class RandomTest : public ::testing::Test {
protected:
    void SetUp() override { _saved = Random::GetState(); }
    void TearDown() override { Random::SetState(_saved); }

private:
    // Filled by SetUp and read by TearDown of the same test; gtest builds a new fixture object for
    // each test, so nothing carries over.
    Random::State _saved{};
};
} // namespace

TEST_F(RandomTest, SeedsGiveFixedSequences) {
    // Golden values: any change to the generator, its seeding or its mappings changes every level
    // layout, so it must show up here.
    struct Golden {
        int seed;
        std::array<int, 4> ranges;
        std::array<float, 2> values;
    };
    const Golden goldens[] = {
        {42, {413, 969, 3, 539}, {0.650083721f, 0.59479624f}},
        {1, {394, 331, 147, 248}, {0.166883484f, 0.974746823f}},
    };
    for (const Golden& golden : goldens) {
        // The six values come from one continuing sequence: the floats are what the generator
        // gives after the four int draws, so swapping the two loops would break both sets.
        Random::InitState(golden.seed);
        for (int expected : golden.ranges) EXPECT_EQ(Random::Range(0, 1000), expected) << "seed " << golden.seed;
        // Compared exactly, without a tolerance, so that even a change in the last bit of the
        // float mapping is caught.
        for (float expected : golden.values) EXPECT_EQ(Random::Value(), expected) << "seed " << golden.seed;
    }
}

TEST_F(RandomTest, SameSeedSameSequenceAndDifferentSeedsDiffer) {
    auto draw = [](int seed) {
        Random::InitState(seed);
        std::vector<int> sequence;
        // The wide bound makes it practically impossible for two different sequences of 50 draws
        // to agree by chance.
        for (int i = 0; i < 50; ++i) sequence.push_back(Random::Range(0, 1 << 30));
        return sequence;
    };
    EXPECT_EQ(draw(7), draw(7));
    EXPECT_NE(draw(7), draw(8));
    // Zero and a negative seed are the edge cases: -1 must not fold onto the sequence of 0.
    EXPECT_NE(draw(0), draw(-1));
}

TEST_F(RandomTest, SavingSeedingAndRestoringLeavesTheContinuingSequenceUntouched) {
    Random::InitState(123);
    // One draw moves the generator off its freshly seeded state, so the state saved next lies in
    // the middle of a sequence.
    Random::Range(0, 10);
    const Random::State saved = Random::GetState();
    std::vector<int> expected;
    for (int i = 0; i < 10; ++i) expected.push_back(Random::Range(0, 1000));

    Random::SetState(saved);
    Random::InitState(5); // a level build in between
    for (int i = 0; i < 37; ++i) Random::Value();
    Random::SetState(saved);
    EXPECT_EQ(Random::GetState(), saved);
    std::vector<int> actual;
    for (int i = 0; i < 10; ++i) actual.push_back(Random::Range(0, 1000));
    EXPECT_EQ(actual, expected);
}

TEST_F(RandomTest, ASequenceOfItsOwnDrawsWhatTheGameWideGeneratorDrawsAndLeavesItAlone) {
    // Sound synthesis draws its noise on a worker from such a sequence: it must be the noise the
    // game-wide generator gave under the same seed, with the game's generator untouched.
    for (int seed : {4517, 0, -1, 42}) {
        SCOPED_TRACE(seed);
        Random::InitState(seed);
        std::vector<float> expected;
        // Even steps draw a float range and odd ones a value, so both mappings are checked in one
        // mixed order. The loop over the sequence below must alternate the same way.
        for (int i = 0; i < 200; ++i) expected.push_back(i % 2 ? Random::Value() : Random::Range(-1.0f, 1.0f));

        // 77 is none of the seeds under test, so a sequence that secretly used the shared
        // generator would show up in its values, in the state or in the draw count.
        Random::InitState(77);
        const Random::State before = Random::GetState();
        const std::uint64_t drawsBefore = Random::DrawCount();
        engine::RandomSequence sequence(seed);
        std::vector<float> actual;
        for (int i = 0; i < 200; ++i) actual.push_back(i % 2 ? sequence.Value() : sequence.Range(-1.0f, 1.0f));
        EXPECT_EQ(actual, expected);
        EXPECT_EQ(Random::GetState(), before);
        EXPECT_EQ(Random::DrawCount(), drawsBefore);
    }
}

TEST_F(RandomTest, EveryScalarDrawConsumesExactlyOneNumber) {
    struct Case {
        const char* name;
        void (*draw)();
    };
    const Case cases[] = {
        {"int range", [] { Random::Range(0, 10); }},
        {"empty int range", [] { EXPECT_EQ(Random::Range(3, 3), 3); }},
        {"reversed int range", [] { EXPECT_EQ(Random::Range(5, 2), 5); }},
        {"single-value int range", [] { EXPECT_EQ(Random::Range(4, 5), 4); }},
        {"float range", [] { Random::Range(0.0f, 1.0f); }},
        {"zero-width float range", [] { EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f); }},
        {"value", [] { Random::Value(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Random::InitState(9);
        const std::uint64_t before = Random::DrawCount();
        c.draw();
        // Holds for empty, reversed and single-value ranges too, so the draws that follow do not
        // depend on whether a range happened to leave a choice.
        EXPECT_EQ(Random::DrawCount() - before, 1u);
        // The state moved on by exactly one number too: the next draw matches a skip of one.
        const float next = Random::Value();
        Random::InitState(9);
        Random::Value();
        EXPECT_EQ(Random::Value(), next);
    }
}

TEST_F(RandomTest, PointDrawsUseTheDocumentedNumberOfDrawsAndStayInside) {
    Random::InitState(3);
    for (int i = 0; i < 2000; ++i) {
        std::uint64_t before = Random::DrawCount();
        EXPECT_LE(Random::InsideUnitCircle().SqrMagnitude(), 1.0f + 1e-5f);
        // A fixed count in all 2000 rounds rules out drawing again until a point falls inside,
        // which would consume a varying number and shift later draws.
        EXPECT_EQ(Random::DrawCount() - before, 2u);
        before = Random::DrawCount();
        EXPECT_LE(Random::InsideUnitSphere().SqrMagnitude(), 1.0f + 1e-5f);
        EXPECT_EQ(Random::DrawCount() - before, 3u);
        before = Random::DrawCount();
        EXPECT_NEAR(Random::OnUnitSphere().Magnitude(), 1.0f, 1e-5f);
        EXPECT_EQ(Random::DrawCount() - before, 2u);
    }
}

TEST_F(RandomTest, IntRangeCoversTheHalfOpenRangeEvenly) {
    // Deterministic seed, so the loose chi-square bound can never flake.
    const struct {
        int a;
        int b;
    } ranges[] = {{0, 10}, {-3, 4}, {7, 8}, {-2147483647 - 1, 2147483647}};
    Random::InitState(2024);
    for (const auto& range : ranges) {
        // Widened before subtracting: the last range spans 2147483647 + 2147483648 = 4294967295,
        // which does not fit in an int.
        const long long span = static_cast<long long>(range.b) - range.a;
        // Short ranges get one bucket per value, so {-3, 4} has 7 and {7, 8} has 1; wider ones are
        // split into 16.
        const int buckets = span < 16 ? static_cast<int>(span) : 16;
        std::vector<int> counts(static_cast<std::size_t>(buckets), 0);
        const int draws = 20000;
        for (int i = 0; i < draws; ++i) {
            const int r = Random::Range(range.a, range.b);
            ASSERT_GE(r, range.a);
            ASSERT_LT(r, range.b);
            // Scales the offset from a to a bucket. In the widest range the offset is at most
            // 4294967294, and times 16 over 4294967295 this rounds down to 15, the last bucket.
            // The product needs the long long.
            ++counts[static_cast<std::size_t>((static_cast<long long>(r) - range.a) * buckets / span)];
        }
        const double expected = static_cast<double>(draws) / buckets;
        double chiSquare = 0.0;
        for (int count : counts) {
            EXPECT_GT(count, 0);
            chiSquare += (count - expected) * (count - expected) / expected;
        }
        // Far above the 99.9% point for up to 15 degrees of freedom (about 37.7).
        EXPECT_LT(chiSquare, 60.0) << range.a << ".." << range.b;
    }
}

TEST_F(RandomTest, FloatDrawsStayInsideTheClosedRangeAndSpreadEvenly) {
    Random::InitState(77);
    int counts[10] = {};
    const int draws = 50000;
    for (int i = 0; i < draws; ++i) {
        const float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        // A value of exactly 1 would give index 10, past the end of the array, so it is counted in
        // the last bucket; 0.73 goes to bucket 7.
        ++counts[v >= 1.0f ? 9 : static_cast<int>(v * 10.0f)];
        const float r = Random::Range(0.1f, 0.7f);
        ASSERT_GE(r, 0.1f);
        ASSERT_LE(r, 0.7f);
        // The larger bound comes first here; the result must still lie between the two.
        const float reversed = Random::Range(3.0f, -3.0f);
        ASSERT_GE(reversed, -3.0f);
        ASSERT_LE(reversed, 3.0f);
    }
    double chiSquare = 0.0;
    const double expected = draws / 10.0;
    for (int count : counts) chiSquare += (count - expected) * (count - expected) / expected;
    // Ten buckets leave 9 degrees of freedom, whose 99.9% point is about 27.9, so 40 is a loose
    // bound.
    EXPECT_LT(chiSquare, 40.0);
}

TEST_F(RandomTest, DrawCountKeepsRunningAcrossSeeding) {
    const std::uint64_t before = Random::DrawCount();
    Random::Value();
    Random::InitState(1);
    Random::SetState(Random::GetState());
    Random::Value();
    // Only the two Value calls count: seeding and writing the state back neither add to the
    // counter nor reset it.
    EXPECT_EQ(Random::DrawCount() - before, 2u);
}

namespace {
// Read during static initialisation, before any test seeds the generator.
const Random::State s_stateAtStartup = Random::GetState();
} // namespace

// A program that draws without ever seeding therefore gets the same sequence as after
// InitState(0).
TEST_F(RandomTest, UnseededGeneratorHoldsTheStateOfSeedZero) {
    Random::InitState(0);
    EXPECT_EQ(s_stateAtStartup, Random::GetState());
}
