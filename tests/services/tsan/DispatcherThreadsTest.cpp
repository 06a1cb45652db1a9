// The main-thread dispatcher under threads, built alone with the thread sanitizer: several
// threads queue actions while the main loop runs frames; every action runs once, on the main
// thread, and each thread's actions run in the order that thread queued them.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <thread>
#include <vector>

#include "engine/runtime/Runtime.h"
#include "services/Internal/MainThreadDispatcher.h"

namespace {

using Velto::Mob::Internal::MainThreadDispatcher;

constexpr int THREADS = 4;
constexpr int ACTIONS_PER_THREAD = 2000;

TEST(DispatcherThreadsTest, ActionsQueuedWhileFramesRunAllRunOnTheMainThreadInEachThreadsOrder) {
    engine::Runtime runtime;
    MainThreadDispatcher::Init();
    const std::thread::id mainThread = std::this_thread::get_id();
    std::array<std::vector<int>, THREADS> ran; // touched by the main thread only
    int offMainThread = 0;
    int echoes = 0;
    std::atomic<int> started{0};

    std::vector<std::thread> workers;
    for (int t = 0; t < THREADS; ++t) {
        workers.emplace_back([&, t] {
            started.fetch_add(1);
            for (int i = 0; i < ACTIONS_PER_THREAD; ++i) {
                MainThreadDispatcher::DispatchInMainThread([&, t, i] {
                    if (std::this_thread::get_id() != mainThread) ++offMainThread;
                    ran[static_cast<std::size_t>(t)].push_back(i);
                    // A running action queues another without blocking on the queue's lock.
                    if (i % 500 == 0) MainThreadDispatcher::DispatchInMainThread([&] { ++echoes; });
                });
                if (i % 64 == 0) std::this_thread::yield();
            }
        });
    }
    auto total = [&] {
        std::size_t sum = 0;
        for (const auto& list : ran) sum += list.size();
        return sum;
    };
    // Frames run while the workers queue; a generous bound stops a broken dispatcher hanging.
    for (int frame = 0; frame < 200000 && (total() < THREADS * ACTIONS_PER_THREAD || echoes < THREADS * 4); ++frame)
        runtime.Frame(engine::Runtime::DEFAULT_FRAME_SECONDS);
    for (std::thread& worker : workers) worker.join();
    runtime.Frame(engine::Runtime::DEFAULT_FRAME_SECONDS);

    EXPECT_EQ(started.load(), THREADS);
    EXPECT_EQ(offMainThread, 0);
    EXPECT_EQ(echoes, THREADS * 4);
    for (int t = 0; t < THREADS; ++t) {
        const std::vector<int>& list = ran[static_cast<std::size_t>(t)];
        ASSERT_EQ(list.size(), static_cast<std::size_t>(ACTIONS_PER_THREAD)) << "thread " << t;
        for (int i = 0; i < ACTIONS_PER_THREAD; ++i) ASSERT_EQ(list[static_cast<std::size_t>(i)], i) << "thread " << t;
    }
}

} // namespace
