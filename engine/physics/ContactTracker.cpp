#include "engine/physics/ContactTracker.h"

#include <algorithm>
#include <utility>

namespace engine {

void ContactTracker::Begin() {
    std::swap(_previous, _current);
    _current.clear();
}

void ContactTracker::Add(ContactPair pair) {
    if (pair.idB < pair.idA) {
        std::swap(pair.a, pair.b);
        std::swap(pair.idA, pair.idB);
        std::swap(pair.serialA, pair.serialB);
        std::swap(pair.velocityA, pair.velocityB);
        pair.normalOnA = -pair.normalOnA;
    }
    pair.order = static_cast<std::uint32_t>(_current.size());
    _current.push_back(pair);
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
