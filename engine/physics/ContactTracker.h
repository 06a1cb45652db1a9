#pragma once
// Internal to engine/physics: the set of touching collider pairs of one step compared with that
// of the step before, giving each pair's Enter, Stay or Exit. Pairs are kept sorted by the two
// colliders' instance ids so that events go out in the same order on every run. Storage is
// reused from step to step, so a steady scene allocates nothing here.
#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

class Collider;

struct ContactPair {
    Collider* a = nullptr;  ///< the collider with the smaller instance id
    Collider* b = nullptr;
    std::uint64_t idA = 0;
    std::uint64_t idB = 0;
    std::uint32_t serialA = 0;  ///< the colliders' world entries the contact belongs to
    std::uint32_t serialB = 0;
    bool trigger = false;
    std::uint32_t order = 0;    ///< position of discovery within the step
    Vector3 point;              ///< world space
    Vector3 normalOnA;          ///< from b towards a
    Vector3 velocityA;          ///< the two sides' velocities before the step
    Vector3 velocityB;

    bool SameKey(const ContactPair& o) const { return idA == o.idA && idB == o.idB; }
    bool SameEntries(const ContactPair& o) const { return serialA == o.serialA && serialB == o.serialB; }
};

enum class ContactPhase { Enter, Stay, Exit };

struct ContactEvent {
    ContactPhase phase;
    ContactPair pair;
};

class ContactTracker {
public:
    /// Starts collecting the pairs of a new step; the last step's pairs become the previous set.
    void Begin();
    /// Adds a touching pair (either order); a pair added twice in one step counts once.
    void Add(const ContactPair& pair);
    /// Sorts this step's pairs and fills events with the transitions, in pair order. A pair of
    /// the previous step that is gone counts as an Exit only if isLive(collider, id, serial) holds for
    /// both of its colliders; a pair whose collider left the world in between ends silently.
    template <typename IsLive> void Finish(std::vector<ContactEvent>& events, IsLive isLive);

    const std::vector<ContactPair>& Current() const { return _current; }
    /// Room for pairs pairs a step, so that a busier step than any before does not allocate.
    void Reserve(std::size_t pairs) {
        _previous.reserve(pairs);
        _current.reserve(pairs);
        _sorted.reserve(pairs);
        _keys.reserve(pairs);
        _lastKeys.reserve(pairs);
        _kept.reserve(pairs);
    }
    void Clear() {
        _current.clear();
        _previous.clear();
        _lastKeys.clear();
        _kept.clear();
    }

private:
    void SortAndMerge();

    /// What a pair is sorted by, apart from the rest of it: sorting these moves a quarter of the
    /// bytes that sorting the pairs would.
    struct SortKey {
        std::uint64_t idA;
        std::uint64_t idB;
        std::uint32_t order;
        bool SamePair(const SortKey& o) const { return idA == o.idA && idB == o.idB; }
    };

    std::vector<ContactPair> _previous;
    std::vector<ContactPair> _current;
    std::vector<ContactPair> _sorted; ///< where the sorted pairs are gathered; swapped with _current
    std::vector<SortKey> _keys;
    /// The keys of the last step that was sorted, in the order they were found, and the orders
    /// of the pairs it kept, sorted: a step that finds the same pairs in the same order keeps the
    /// same, so most steps of a steady fight gather without sorting.
    std::vector<SortKey> _lastKeys;
    std::vector<std::uint32_t> _kept;
};

template <typename IsLive> void ContactTracker::Finish(std::vector<ContactEvent>& events, IsLive isLive) {
    SortAndMerge();
    events.clear();
    auto less = [](const ContactPair& x, const ContactPair& y) {
        return x.idA != y.idA ? x.idA < y.idA : x.idB < y.idB;
    };
    std::size_t i = 0, j = 0;
    while (i < _previous.size() || j < _current.size()) {
        if (j == _current.size() || (i < _previous.size() && less(_previous[i], _current[j]))) {
            const ContactPair& gone = _previous[i++];
            if (isLive(gone.a, gone.idA, gone.serialA) && isLive(gone.b, gone.idB, gone.serialB)) events.push_back({ContactPhase::Exit, gone});
        } else if (i == _previous.size() || less(_current[j], _previous[i])) {
            events.push_back({ContactPhase::Enter, _current[j++]});
        } else {
            const ContactPair& before = _previous[i++];
            const ContactPair& now = _current[j++];
            // Same colliders but re-entered the world since, or turned from solid to trigger: the old
            // contact ended silently with that change and this is a new one.
            bool continued = before.SameEntries(now) && before.trigger == now.trigger;
            events.push_back({continued ? ContactPhase::Stay : ContactPhase::Enter, now});
        }
    }
}

} // namespace engine
