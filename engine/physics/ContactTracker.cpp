#include "engine/physics/ContactTracker.h"

#include <algorithm>
#include <utility>

namespace engine {

void ContactTracker::Begin() {
    std::swap(_previous, _current);
    _current.clear();
}

void ContactTracker::Add(const ContactPair& pair) {
    // Built in place: a pair is large, and a fight adds hundreds of them a step.
    ContactPair& added = _current.emplace_back(pair);
    if (added.idB < added.idA) {
        std::swap(added.a, added.b);
        std::swap(added.idA, added.idB);
        std::swap(added.serialA, added.serialB);
        std::swap(added.velocityA, added.velocityB);
        added.normalOnA = -added.normalOnA;
    }
    added.order = static_cast<std::uint32_t>(_current.size() - 1);
}

void ContactTracker::SortAndMerge() {
    // Ties broken by the order of discovery, so that of several manifolds of one pair the first
    // found (in Bullet's own deterministic order) gives the contact point. No two pairs have the
    // same key and order, so there is one sorted order, whichever way it is reached, and it
    // follows from the keys in the order found alone: the keys are sorted (std::sort, because
    // std::stable_sort takes a fresh buffer every call), or the last step's outcome is taken when
    // its keys came in the same, then the pairs are gathered in that order, each pair once.
    _keys.clear();
    for (const ContactPair& pair : _current) _keys.push_back({pair.idA, pair.idB, pair.order});
    const bool asLastStep = _keys.size() == _lastKeys.size() &&
                            std::equal(_keys.begin(), _keys.end(), _lastKeys.begin(),
                                       [](const SortKey& x, const SortKey& y) { return x.SamePair(y); });
    if (!asLastStep) {
        _lastKeys = _keys;
        std::sort(_keys.begin(), _keys.end(), [](const SortKey& x, const SortKey& y) {
            if (x.idA != y.idA) return x.idA < y.idA;
            if (x.idB != y.idB) return x.idB < y.idB;
            return x.order < y.order;
        });
        _kept.clear();
        // Only the first of a run of one pair is kept: the one found first.
        for (std::size_t i = 0; i < _keys.size(); ++i)
            if (i == 0 || !_keys[i].SamePair(_keys[i - 1])) _kept.push_back(_keys[i].order);
    }
    _sorted.clear();
    for (const std::uint32_t order : _kept) _sorted.push_back(_current[order]);
    std::swap(_current, _sorted);
}

} // namespace engine
