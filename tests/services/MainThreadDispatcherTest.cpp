// The main-thread dispatcher: what other threads queue runs in the next frame, in queue order,
// and one action's failure stops none of the others.
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "services/Internal/MainThreadDispatcher.h"
#include "tests/services/ServicesFixture.h"

namespace {

using Velto::Mob::Internal::MainThreadDispatcher;

// Actions append to a shared list as they run, so its contents show both which ones ran and in
// what order. They run inside Frames on the test's thread, so the list needs no lock.
class MainThreadDispatcherTest : public ServicesFixture {
protected:
    MainThreadDispatcherTest() { MainThreadDispatcher::Init(); }
    std::vector<int> ran;
};

TEST_F(MainThreadDispatcherTest, AThrowingActionIsLoggedAndTheRestStillRunInOrder) {
    MainThreadDispatcher::DispatchInMainThread([this] { ran.push_back(1); });
    // The exception must be caught around this single action. If it escaped the loop, the third
    // action would be lost and the frame itself would throw.
    MainThreadDispatcher::DispatchInMainThread([] { throw std::runtime_error("no such ad"); });
    MainThreadDispatcher::DispatchInMainThread([this] { ran.push_back(3); });
    Frames(1);
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
    EXPECT_TRUE(log.Contains("Invoke action exception: no such ad"));
    MainThreadDispatcher::DispatchInMainThread([this] { ran.push_back(4); });
    Frames(1);
    EXPECT_EQ(ran.back(), 4) << "the dispatcher keeps running after a failure";
}

TEST_F(MainThreadDispatcherTest, AHundredActionsFromAnotherThreadRunInTheNextFrameInQueueOrder) {
    std::thread worker([this] {
        for (int i = 0; i < 100; ++i) MainThreadDispatcher::DispatchInMainThread([this, i] { ran.push_back(i); });
    });
    // Joining first makes sure that all hundred actions are queued before the frame starts, so one
    // frame has to run them all.
    worker.join();
    EXPECT_TRUE(ran.empty()) << "nothing runs on the queuing thread";
    Frames(1);
    ASSERT_EQ(ran.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(ran[static_cast<std::size_t>(i)], i);
}

TEST_F(MainThreadDispatcherTest, AnActionQueuedByAnActionWaitsForTheFollowingFrame) {
    MainThreadDispatcher::DispatchInMainThread([this] {
        ran.push_back(1);
        // Queuing from inside a running action must neither deadlock nor extend the current batch.
        // An action that queues itself again therefore runs once a frame instead of holding up the
        // frame for good.
        MainThreadDispatcher::DispatchInMainThread([this] { ran.push_back(2); });
    });
    Frames(1);
    EXPECT_EQ(ran, (std::vector<int>{1}));
    Frames(1);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

TEST_F(MainThreadDispatcherTest, ThereIsOnePersistentDispatcher) {
    MainThreadDispatcher* dispatcher = MainThreadDispatcher::Instance();
    ASSERT_NE(dispatcher, nullptr);
    // The fixture has already called Init, so this second call must keep the existing object.
    MainThreadDispatcher::Init();
    EXPECT_EQ(MainThreadDispatcher::Instance(), dispatcher);
    EXPECT_EQ(dispatcher->gameObject->Name(), "VeltoHostThreadDispatcher");
    engine::Scene::RegisterScene("DispatcherTestNext", [](engine::Scene&) {});
    runtime.GetScene().LoadScene("DispatcherTestNext");
    Frames(1);
    EXPECT_EQ(MainThreadDispatcher::Instance(), dispatcher) << "it survives a scene load";
    // Finding the same pointer after the load is not enough; a queued action shows that the
    // dispatcher still gets its frames.
    MainThreadDispatcher::DispatchInMainThread([this] { ran.push_back(7); });
    Frames(1);
    EXPECT_EQ(ran, (std::vector<int>{7}));
}

} // namespace
