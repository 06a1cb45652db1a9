/*
 * Checks that a WeightedList picks in proportion to weight, how many random numbers its calls
 * cost, and how it answers bad weights and an empty list. Most tests share one filled list whose
 * weights add up to 19, and the expected counts and draws follow from that total.
 */
#include "util/WeightedList.h"

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/util/SeededRandomTest.h"

using engine::Random;

namespace {
// The region builder's default slot-count list: 19 units of weight.
void FillSlotCounts(WeightedList<int>& list) {
    // The first argument is the element and the second its weight: 5 + 8 + 3 + 2 + 1 = 19.
    // Changing a weight also changes the 19s and the weights table in the tests.
    list.Add(1, 5);
    list.Add(0, 8);
    list.Add(2, 3);
    list.Add(3, 2);
    list.Add(4, 1);
}
} // namespace

using WeightedListTest = SeededRandomTest;

TEST_F(WeightedListTest, PicksEachElementWithItsShareOfTheWeight) {
    WeightedList<int> list;
    FillSlotCounts(list);
    list.Sort();
    EXPECT_EQ(list.Count(), 19);
    std::map<int, int> picks;
    const int draws = 19000;
    for (int i = 0; i < draws; ++i) ++picks[list.GetNext()];
    const std::map<int, int> weights{{0, 8}, {1, 5}, {2, 3}, {3, 2}, {4, 1}};
    for (const auto& [element, weight] : weights) {
        // Within about four standard deviations; the seed is fixed, so this never flakes.
        EXPECT_NEAR(picks[element], weight * draws / 19, 280) << "element " << element;
    }
}

TEST_F(WeightedListTest, SortDrawsOncePerUnitOfWeightAndGetNextOnce) {
    WeightedList<int> list;
    EXPECT_EQ(DrawsOf([&] { FillSlotCounts(list); }), 0u);
    EXPECT_EQ(DrawsOf([&] { list.Sort(); }), 19u);
    EXPECT_EQ(DrawsOf([&] { list.GetNext(); }), 1u);
    EXPECT_EQ(DrawsOf([&] { list.Clear(); }), 0u);
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(WeightedListTest, FilledAndSortedUnderOneSeedGivesOneSequence) {
    auto sequence = [] {
        // Seeding inside the lambda makes both runs start alike; seeded outside, the second would
        // go on from where the first stopped.
        Random::InitState(7);
        WeightedList<int> list;
        FillSlotCounts(list);
        list.Sort();
        std::vector<int> picks;
        for (int i = 0; i < 30; ++i) picks.push_back(list.GetNext());
        return picks;
    };
    EXPECT_EQ(sequence(), sequence());
}

TEST_F(WeightedListTest, WeightBelowOneThrowsAndChangesNothing) {
    for (int weight : {0, -3}) {
        WeightedList<std::string> list;
        list.Add("only", 2);
        try {
            list.Add("bad", weight);
            ADD_FAILURE() << "no error for weight " << weight;
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), "weight < 1");
        }
        // Count adds up weight, not elements: the one entry of weight 2 gives 2.
        EXPECT_EQ(list.Count(), 2);
        for (int i = 0; i < 20; ++i) EXPECT_EQ(list.GetNext(), "only");
    }
}

TEST_F(WeightedListTest, DrawingFromAnEmptyListIsAnErrorNotACrash) {
    WeightedList<int> list;
    EXPECT_THROW(list.GetNext(), std::logic_error);
    list.Add(3, 1);
    list.Clear();
    EXPECT_THROW(list.GetNext(), std::logic_error);
}
