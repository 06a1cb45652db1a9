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
    // found (in Bullet's own deterministic order) gives the contact point. (std::sort, because
    // std::stable_sort takes a fresh buffer every call.)
    std::sort(_current.begin(), _current.end(), [](const ContactPair& x, const ContactPair& y) {
        if (x.idA != y.idA) return x.idA < y.idA;
        if (x.idB != y.idB) return x.idB < y.idB;
        return x.order < y.order;
    });
    _current.erase(std::unique(_current.begin(), _current.end(),
                               [](const ContactPair& x, const ContactPair& y) { return x.SameKey(y); }),
                   _current.end());
}

} // namespace engine
