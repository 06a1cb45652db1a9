/*
 * Pins down the in-place shuffle: how many numbers it draws, the exact swaps it makes and that no
 * order is favoured. Exact results are checked by running the expected swaps first, rewinding the
 * generator and then running the real shuffle on the same numbers.
 */
#include "util/ShuffleUtils.h"
#include "util/WeightedList.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "tests/util/SeededRandomTest.h"

using engine::Random;

using ShuffleTest = SeededRandomTest;

TEST_F(ShuffleTest, DrawsOneNumberPerEntryAndReturnsTheSameList) {
    for (int n : {0, 1, 2, 7, 20}) {
        std::vector<int> list(static_cast<std::size_t>(n));
        std::iota(list.begin(), list.end(), 0);
        const std::vector<int> original = list;
        std::vector<int>* returned = nullptr;
        // The last position draws too, although its range [0, 1) can only give 0. A single entry
        // thus costs one number and stays where it is.
        EXPECT_EQ(DrawsOf([&] { returned = &ShuffleUtils::Shuffle(list); }), static_cast<std::uint64_t>(n)) << n;
        EXPECT_EQ(returned, &list);
        EXPECT_TRUE(std::is_permutation(list.begin(), list.end(), original.begin(), original.end()));
        if (n <= 1) {
            EXPECT_EQ(list, original);
        }
    }
}

TEST_F(ShuffleTest, SwapsEachPositionWithARandomLaterOneInOrder) {
    // The level layout depends on this exact order of draws: position i swaps with i + [0, n - i).
    std::vector<std::string> list{"a", "b", "c", "d", "e", "f"};
    std::vector<std::string> expected = list;
    const Random::State start = Random::GetState();
    for (int i = 0; i < 6; ++i) std::swap(expected[i], expected[i + Random::Range(0, 6 - i)]);
    const Random::State afterExpected = Random::GetState();

    Random::SetState(start);
    ShuffleUtils::Shuffle(list);
    EXPECT_EQ(list, expected);
    // Equal end states show that the shuffle consumed as many numbers as the loop, so draws that
    // follow it are not shifted.
    EXPECT_EQ(Random::GetState(), afterExpected);

    // The weighted list's static shuffle is the same shuffle, on float lists too.
    std::vector<float> numbers{1.0f, 2.0f, 3.0f, 4.0f};
    std::vector<float> twin = numbers;
    Random::SetState(start);
    WeightedList<int>::Shuffle(numbers);
    Random::SetState(start);
    ShuffleUtils::Shuffle(twin);
    EXPECT_EQ(numbers, twin);
}

TEST_F(ShuffleTest, EveryOrderIsEquallyLikely) {
    std::map<std::vector<int>, int> seen;
    const int shuffles = 6000;
    for (int i = 0; i < shuffles; ++i) {
        std::vector<int> list{0, 1, 2};
        ++seen[ShuffleUtils::Shuffle(list)];
    }
    // Stops the test here because the loop below visits only orders that turned up; a missing one
    // would go unnoticed.
    ASSERT_EQ(seen.size(), 6u);
    // Each order is expected 6000 / 6 = 1000 times with a standard deviation of about 29, so 120
    // allows roughly four of them.
    for (const auto& [order, count] : seen) EXPECT_NEAR(count, shuffles / 6, 120);
}
