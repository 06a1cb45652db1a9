#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/ContactTracker.h"

using namespace engine;

namespace {

// Pairs of fake colliders: the tracker only compares ids and serials, it never touches them.
Collider* Fake(std::uintptr_t n) { return reinterpret_cast<Collider*>(n * 16); }

ContactPair Pair(std::uint64_t a, std::uint64_t b, std::uint32_t serialA = 1, std::uint32_t serialB = 1) {
    ContactPair p;
    p.a = Fake(a);
    p.b = Fake(b);
    p.idA = a;
    p.idB = b;
    p.serialA = serialA;
    p.serialB = serialB;
    return p;
}

struct Seen {
    ContactPhase phase;
    std::uint64_t a, b;
    bool operator==(const Seen&) const = default;
};

std::vector<Seen> Step(ContactTracker& tracker, const std::vector<ContactPair>& pairs, std::uint32_t liveSerial = 1) {
    tracker.Begin();
    for (const ContactPair& p : pairs) tracker.Add(p);
    std::vector<ContactEvent> events;
    tracker.Finish(events, [liveSerial](const Collider*, std::uint64_t, std::uint32_t serial) { return serial == liveSerial; });
    std::vector<Seen> seen;
    for (const auto& e : events) seen.push_back({e.phase, e.pair.idA, e.pair.idB});
    return seen;
}

TEST(ContactTrackerTest, TransitionsComeOutOncePerPairInIdOrder) {
    ContactTracker tracker;
    using P = ContactPhase;
    // Added in any order and either way round, twice over: sorted and counted once.
    EXPECT_EQ(Step(tracker, {Pair(7, 3), Pair(1, 2), Pair(3, 7)}),
              (std::vector<Seen>{{P::Enter, 1, 2}, {P::Enter, 3, 7}}));
    EXPECT_EQ(Step(tracker, {Pair(3, 7), Pair(2, 5)}),
              (std::vector<Seen>{{P::Exit, 1, 2}, {P::Enter, 2, 5}, {P::Stay, 3, 7}}));
    EXPECT_EQ(Step(tracker, {}), (std::vector<Seen>{{P::Exit, 2, 5}, {P::Exit, 3, 7}}));
    EXPECT_TRUE(Step(tracker, {}).empty());
}

TEST(ContactTrackerTest, SwappedPairFlipsItsNormalAndVelocities) {
    ContactTracker tracker;
    ContactPair p = Pair(9, 4);
    p.normalOnA = {0, 1, 0};
    p.velocityA = {1, 0, 0};
    tracker.Begin();
    tracker.Add(p);
    std::vector<ContactEvent> events;
    tracker.Finish(events, [](const Collider*, std::uint64_t, std::uint32_t) { return true; });
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].pair.idA, 4u);
    EXPECT_EQ(events[0].pair.normalOnA, (Vector3{0, -1, 0}));
    EXPECT_EQ(events[0].pair.velocityB, (Vector3{1, 0, 0}));
}

} // namespace
