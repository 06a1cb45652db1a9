/*
 * Checks the pools that recycle plain objects and containers: a test takes an instance out, gives
 * it back and takes again, expecting the same address. The object pool is a local object whose
 * optional get and release actions leave countable traces on the instance. The list, weighted-list
 * and shuffle-queue pools are reached through static calls with no pool object, so these tests
 * hand back at the end what they took.
 */
#include "util/ListPool.h"
#include "util/ObjectPool.h"
#include "util/ShuffleQueuePool.h"
#include "util/WeightedListPool.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "tests/util/SeededRandomTest.h"

using engine::Random;
using Velto::Pooling::ListPool;
using Velto::Pooling::ObjectPool;

namespace {
struct Thing {
    int gets = 0;
    int releases = 0;
};
} // namespace

TEST(ObjectPool, CountsAndReusesReleasedInstances) {
    ObjectPool<Thing> pool([](Thing& t) { ++t.gets; }, [](Thing& t) { ++t.releases; });
    Thing* a = pool.Get();
    Thing* b = pool.Get();
    Thing* c = pool.Get();
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    pool.Release(b);
    EXPECT_EQ(pool.countAll, 3);
    EXPECT_EQ(pool.CountInactive(), 1);
    EXPECT_EQ(pool.CountActive(), 2);
    // b is the one instance waiting, so it has to come back and countAll stays at 3.
    EXPECT_EQ(pool.Get(), b);
    EXPECT_EQ(pool.countAll, 3);
    EXPECT_EQ(pool.CountInactive(), 0);
    EXPECT_EQ(b->gets, 2);
    EXPECT_EQ(b->releases, 1);
    EXPECT_EQ(a->gets, 1);
    EXPECT_EQ(a->releases, 0);
}

TEST(ObjectPool, WorksWithoutActions) {
    ObjectPool<std::string> pool;
    std::string* s = pool.Get();
    *s = "kept";
    // With no release action nothing resets the string, so the old text comes back with the
    // instance.
    pool.Release(s);
    EXPECT_EQ(*pool.Get(), "kept");
}

TEST(ObjectPool, DoubleReleaseIsReportedAndNeverHandsOutOneInstanceTwice) {
    engine::ScopedLogCapture capture;
    ObjectPool<Thing> pool({}, [](Thing& t) { ++t.releases; });
    Thing* a = pool.Get();
    pool.Release(a);
    // The second release may only log: the release action must not run again and the instance must
    // wait once.
    pool.Release(a);
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_EQ(capture.Entries()[0].level, engine::LogLevel::Error);
    EXPECT_EQ(capture.Entries()[0].message,
              "Internal error. Trying to destroy object that is already released to pool.");
    EXPECT_EQ(a->releases, 1);
    EXPECT_EQ(pool.CountInactive(), 1);
    // One instance waits, so one of these gets has to make a new one; an instance stored twice
    // would give equal addresses.
    EXPECT_NE(pool.Get(), pool.Get());
}

TEST(ListPool, AListComesBackEmpty) {
    std::vector<int>* list = ListPool<int>::Get();
    list->assign({1, 2, 3});
    ListPool<int>::Release(list);
    std::vector<int>* again = ListPool<int>::Get();
    EXPECT_EQ(again, list);
    EXPECT_TRUE(again->empty());
    ListPool<int>::Release(again);
}

using ContainerPoolTest = SeededRandomTest;

TEST_F(ContainerPoolTest, ContainersComeBackEmptyAndAQueueStartsAFreshCycle) {
    WeightedList<int>* list = WeightedListPool<int>::Get();
    list->Add(5, 3);
    WeightedListPool<int>::Release(list);
    WeightedList<int>* sameList = WeightedListPool<int>::Get();
    EXPECT_EQ(sameList, list);
    EXPECT_EQ(sameList->Count(), 0);
    WeightedListPool<int>::Release(sameList);

    // Released in the middle of a cycle: it must behave exactly like a new queue.
    ShuffleQueue<std::string>* queue = ShuffleQueuePool<std::string>::Get();
    for (const char* name : {"A", "B", "C", "D"}) queue->Add(name);
    queue->GetNext();
    ShuffleQueuePool<std::string>::Release(queue);
    ShuffleQueue<std::string>* reused = ShuffleQueuePool<std::string>::Get();
    EXPECT_EQ(reused, queue);
    EXPECT_EQ(reused->Count(), 0);
    ShuffleQueue<std::string> fresh;
    for (const char* name : {"X", "Y"}) {
        reused->Add(name);
        fresh.Add(name);
    }
    // Both queues draw from the same random state, so equal picks show that nothing of the old
    // cycle is left. Six draws from two names go well past one pass.
    const Random::State state = Random::GetState();
    std::vector<std::string> picks;
    for (int i = 0; i < 6; ++i) picks.push_back(reused->GetNext());
    Random::SetState(state);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(fresh.GetNext(), picks[static_cast<std::size_t>(i)]);
    ShuffleQueuePool<std::string>::Release(reused);
}
