#include <gtest/gtest.h>

#include <algorithm>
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

namespace {

// A busy step: far more pairs than a sort handles by insertion alone, scrambled, some reported
// by several manifolds each. Every pair comes out once, in id order, carrying the point of the
// manifold found first, and steps after it still tell Stay from Enter and Exit.
TEST(ContactTrackerTest, BusyStepKeepsEachPairsFirstFoundPointInIdOrder) {
    ContactTracker tracker;
    constexpr int PAIRS = 60;
    std::vector<ContactPair> added;
    for (int round = 0; round < 3; ++round) {
        for (int n = 0; n < PAIRS; ++n) {
            const int k = (n * 37 + round * 11) % PAIRS; // every pair each round, each round in another order
            if (round > 0 && k % 3 != 0) continue;       // a third of them reported again, later
            ContactPair p = k % 2 ? Pair(100 + k, 10) : Pair(10, 100 + k); // either way round
            p.point = {static_cast<float>(k), static_cast<float>(round), 0.0f};
            added.push_back(p);
        }
    }
    tracker.Begin();
    for (const ContactPair& p : added) tracker.Add(p);
    std::vector<ContactEvent> events;
    tracker.Finish(events, [](const Collider*, std::uint64_t, std::uint32_t) { return true; });
    ASSERT_EQ(events.size(), static_cast<std::size_t>(PAIRS));
    for (int k = 0; k < PAIRS; ++k) {
        const ContactEvent& e = events[static_cast<std::size_t>(k)];
        EXPECT_EQ(e.phase, ContactPhase::Enter);
        EXPECT_EQ(e.pair.idA, 10u);
        EXPECT_EQ(e.pair.idB, static_cast<std::uint64_t>(100 + k));
        EXPECT_EQ(e.pair.a, Fake(10));
        EXPECT_EQ(e.pair.point, (Vector3{static_cast<float>(k), 0.0f, 0.0f})) << "pair " << k;
    }

    // The same pairs found again, in the same order and then the other way about: each step's
    // own first-found points, not the last step's.
    for (const bool reversed : {false, true}) {
        std::vector<ContactPair> again = added;
        if (reversed) std::reverse(again.begin(), again.end());
        tracker.Begin();
        for (ContactPair p : again) {
            p.point.z = reversed ? 2.0f : 1.0f;
            tracker.Add(p);
        }
        tracker.Finish(events, [](const Collider*, std::uint64_t, std::uint32_t) { return true; });
        ASSERT_EQ(events.size(), static_cast<std::size_t>(PAIRS));
        for (int k = 0; k < PAIRS; ++k) {
            const ContactEvent& e = events[static_cast<std::size_t>(k)];
            EXPECT_EQ(e.phase, ContactPhase::Stay);
            EXPECT_EQ(e.pair.idB, static_cast<std::uint64_t>(100 + k));
            // Reversed, the last report of a pair is found first: round 2 for every third pair.
            const float round = reversed && k % 3 == 0 ? 2.0f : 0.0f;
            EXPECT_EQ(e.pair.point, (Vector3{static_cast<float>(k), round, reversed ? 2.0f : 1.0f}))
                << "pair " << k << (reversed ? " reversed" : "");
        }
    }

    // The next step keeps every other pair: those stay, the rest end.
    std::vector<ContactPair> kept;
    for (int k = PAIRS - 1; k >= 0; k -= 2) kept.push_back(Pair(10, 100 + k));
    const std::vector<Seen> seen = Step(tracker, kept);
    ASSERT_EQ(seen.size(), static_cast<std::size_t>(PAIRS));
    for (int k = 0; k < PAIRS; ++k)
        EXPECT_EQ(seen[static_cast<std::size_t>(k)],
                  (Seen{k % 2 ? ContactPhase::Stay : ContactPhase::Exit, 10, static_cast<std::uint64_t>(100 + k)}));
}

} // namespace
