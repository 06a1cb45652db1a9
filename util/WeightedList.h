#pragma once
// A weighted pick that may repeat: every element is stored as many times as its weight, so a
// pick is one uniform index draw. Weights stay small (their sum is below 50 in the game).
#include <stdexcept>
#include <vector>

#include "engine/random/Random.h"
#include "util/ShuffleUtils.h"

template <class T> class WeightedList {
public:
    /// Adds element with the given weight (>= 1); throws std::invalid_argument("weight < 1")
    /// without changing the list otherwise. Draws nothing.
    void Add(const T& element, int weight) {
        if (weight < 1) throw std::invalid_argument("weight < 1");
        _data.insert(_data.end(), static_cast<std::size_t>(weight), element);
    }

    /// Shuffles the stored entries (one draw per unit of weight). Chances stay the same; the
    /// order fixes which number picks which element, so callers sort right after filling.
    void Sort() { ShuffleUtils::Shuffle(_data); }

    /// Picks an element with chance weight / total weight, drawing one number. The element stays
    /// in the list. The reference is valid until the list is next changed. Allocates nothing;
    /// throws std::logic_error on an empty list (a caller error).
    const T& GetNext() const {
        if (_data.empty()) throw std::logic_error("GetNext on an empty WeightedList");
        return _data[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(_data.size())))];
    }

    void Clear() { _data.clear(); }
    /// Total weight: the number of stored entries.
    int Count() const { return static_cast<int>(_data.size()); }

    /// The shuffle used by Sort, for any list (one draw per entry); returns the same list.
    template <class U> static std::vector<U>& Shuffle(std::vector<U>& list) { return ShuffleUtils::Shuffle(list); }

private:
    std::vector<T> _data;
};
