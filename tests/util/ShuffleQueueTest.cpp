/*
 * Checks which entries a ShuffleQueue hands out, how many random numbers a call costs and what
 * state survives a rejected Add or a Clear. The fixture seeds the shared generator before each
 * test. Some tests also save and restore its state, so that two queues, or a queue and a
 * hand-written model, are fed the same numbers. Whole cycles are compared without regard to order,
 * while the model and twin tests compare exact sequences.
 */
#include "util/ShuffleQueue.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/util/SeededRandomTest.h"

using engine::Random;

namespace {
std::vector<std::string> NextOf(ShuffleQueue<std::string>& queue, int calls) {
    std::vector<std::string> picks;
    for (int i = 0; i < calls; ++i) picks.push_back(queue.GetNext());
    return picks;
}

// Takes both lists by value, so sorting leaves the caller's order alone. Repeats count: A, D, D
// does not match A, A, D.
bool SameEntries(std::vector<std::string> a, std::vector<std::string> b) {
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a == b;
}
} // namespace

using ShuffleQueueTest = SeededRandomTest;

TEST_F(ShuffleQueueTest, ASingleEntryComesEveryTimeWithoutDrawing) {
    ShuffleQueue<std::string> queue;
    queue.Add("clip");
    for (int i = 0; i < 5; ++i) {
        std::string pick;
        EXPECT_EQ(DrawsOf([&] { pick = queue.GetNext(); }), 0u);
        EXPECT_EQ(pick, "clip");
    }
}

TEST_F(ShuffleQueueTest, EachCycleReturnsEveryEntryOnceAndItsLastStepDrawsNothing) {
    ShuffleQueue<std::string> queue;
    queue.Add("A");
    queue.Add("B");
    queue.Add("C", 1);
    queue.Add("D", 2);
    // A and B go in with the default count, C with 1 and D with 2: 1 + 1 + 1 + 2 = 5 calls to a
    // cycle.
    EXPECT_EQ(queue.Count(), 5);
    const std::vector<std::string> all{"A", "B", "C", "D", "D"};
    for (int cycle = 0; cycle < 20; ++cycle) {
        std::vector<std::string> picks;
        for (int call = 0; call < 5; ++call) {
            const std::uint64_t draws = DrawsOf([&] { picks.push_back(queue.GetNext()); });
            // By call 4 a single entry is still due, so there is nothing left to choose.
            EXPECT_EQ(draws, call == 4 ? 0u : 1u) << "cycle " << cycle << " call " << call;
        }
        EXPECT_TRUE(SameEntries(picks, all)) << "cycle " << cycle;
    }
}

TEST_F(ShuffleQueueTest, ThreeEntriesComeOnceEachAndTheThirdCallDrawsNothing) {
    ShuffleQueue<std::string> queue;
    for (const char* name : {"A", "B", "C"}) queue.Add(name);
    std::vector<std::string> picks;
    std::vector<std::uint64_t> draws;
    for (int i = 0; i < 3; ++i) draws.push_back(DrawsOf([&] { picks.push_back(queue.GetNext()); }));
    EXPECT_TRUE(SameEntries(picks, {"A", "B", "C"}));
    EXPECT_EQ(draws, (std::vector<std::uint64_t>{1, 1, 0}));
}

TEST_F(ShuffleQueueTest, PicksFollowTheDocumentedSwapsAndCarryTheOrderIntoTheNextCycle) {
    // Positions 0..cursor are still due; a pick at k swaps with the cursor. The last entry of a
    // cycle is position 0, and the next cycle starts from the order the list has then.
    ShuffleQueue<std::string> queue;
    std::vector<std::string> model{"A", "B", "C", "D"};
    for (const std::string& name : model) queue.Add(name);
    const Random::State start = Random::GetState();
    std::vector<std::string> expected;
    int cursor = 3;
    for (int call = 0; call < 12; ++call) {
        // The cursor runs 3, 2, 1 with one draw each; at 0 the remaining entry comes without a
        // draw. Twelve calls therefore make three cycles and nine draws.
        if (cursor <= 0) {
            cursor = 3;
            expected.push_back(model[0]);
            continue;
        }
        const int k = Random::Range(0, cursor + 1);
        std::swap(model[k], model[cursor]);
        expected.push_back(model[cursor]);
        --cursor;
    }
    // Rewinds to the numbers the model used; otherwise the queue would draw later ones and the
    // sequences could not be compared.
    Random::SetState(start);
    EXPECT_EQ(NextOf(queue, 12), expected);
}

TEST_F(ShuffleQueueTest, AddingMidCycleMakesEveryEntryDueAgain) {
    for (int seed = 0; seed < 50; ++seed) {
        Random::InitState(seed);
        ShuffleQueue<std::string> queue;
        for (const char* name : {"A", "B", "C", "D"}) queue.Add(name);
        const std::string first = queue.GetNext();
        queue.Add("E");
        // A whole new cycle over all five, including the one already returned.
        EXPECT_TRUE(SameEntries(NextOf(queue, 5), {"A", "B", "C", "D", "E"})) << "seed " << seed << " after " << first;
    }
}

TEST_F(ShuffleQueueTest, CountBelowOneThrowsAndChangesNothing) {
    for (int count : {0, -3}) {
        ShuffleQueue<std::string> queue;
        ShuffleQueue<std::string> twin;
        for (const char* name : {"A", "B", "C"}) {
            queue.Add(name);
            twin.Add(name);
        }
        // Both queues take their first pick from the same state, so they stand mid-cycle in the
        // same order when the bad Add comes.
        const Random::State beforeFirst = Random::GetState();
        queue.GetNext();
        Random::SetState(beforeFirst);
        twin.GetNext();
        try {
            queue.Add("bad", count);
            ADD_FAILURE() << "no error for count " << count;
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), "count < 1");
        }
        EXPECT_EQ(queue.Count(), 3);
        // Same contents and cursor: both give the same picks from the same numbers.
        const Random::State state = Random::GetState();
        // One pick is already gone, so seven more finish this cycle (2), run a whole one (3) and
        // begin a third (2).
        const std::vector<std::string> picks = NextOf(queue, 7);
        Random::SetState(state);
        EXPECT_EQ(picks, NextOf(twin, 7));
    }
}

TEST_F(ShuffleQueueTest, ClearEmptiesAndDrawingFromAnEmptyQueueIsAnErrorNotACrash) {
    ShuffleQueue<std::string> queue;
    EXPECT_THROW(queue.GetNext(), std::logic_error);
    for (const char* name : {"A", "B", "C"}) queue.Add(name);
    // Leaves the cursor mid-cycle, so the later Z also shows that nothing of the old position
    // survives Clear.
    queue.GetNext();
    queue.Clear();
    EXPECT_EQ(queue.Count(), 0);
    EXPECT_THROW(queue.GetNext(), std::logic_error);
    queue.Add("Z");
    EXPECT_EQ(queue.GetNext(), "Z");
}
