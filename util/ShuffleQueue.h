#pragma once
// A shuffled cycle: returns every entry once, in random order, before any entry comes again.
// Across the boundary of two cycles the same entry may come twice in a row.
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/random/Random.h"

template <class T> class ShuffleQueue {
public:
    int Count() const { return static_cast<int>(_data.size()); }

    void Add(const T& element) { Add(element, 1); }

    /// Adds count (>= 1) copies of element and starts a new cycle over all entries, also when the
    /// current cycle was only partly used. Throws std::invalid_argument("count < 1") without
    /// changing the queue otherwise. Draws nothing.
    void Add(const T& element, int count) {
        if (count < 1) throw std::invalid_argument("count < 1");
        _data.insert(_data.end(), static_cast<std::size_t>(count), element);
        _cursor = Count() - 1;
    }

    /// Next entry of the cycle. Draws one number, except for the last entry of a cycle, which is
    /// the one left at the front (no draw); the next cycle then runs over the list in its current
    /// order. Allocates nothing; throws std::logic_error on an empty queue (a caller error).
    T GetNext() {
        if (_data.empty()) throw std::logic_error("GetNext on an empty ShuffleQueue");
        if (_cursor <= 0) {
            _cursor = Count() - 1;
            return _data.front();
        }
        // Entries [0, _cursor] are still due this cycle; move the pick behind them.
        const auto picked = static_cast<std::size_t>(engine::Random::Range(0, _cursor + 1));
        const auto last = static_cast<std::size_t>(_cursor);
        using std::swap;
        swap(_data[picked], _data[last]);
        --_cursor;
        return _data[last];
    }

    void Clear() {
        _data.clear();
        _cursor = 0;
    }

private:
    std::vector<T> _data;
    int _cursor = 0; ///< entries at positions 0.._cursor are not yet returned in this cycle
};
