#pragma once
// In-place shuffle of a list, drawing from the game-wide generator.
#include <utility>
#include <vector>

#include "engine/random/Random.h"

struct ShuffleUtils {
    /// Shuffles list in place and returns it. Draws exactly one number per entry (the last draw
    /// is from [0, 1) and swaps the last entry with itself), so callers can count on the draws.
    template <class T> static std::vector<T>& Shuffle(std::vector<T>& list) {
        const int count = static_cast<int>(list.size());
        for (int i = 0; i < count; ++i) {
            const int j = i + engine::Random::Range(0, count - i);
            using std::swap;
            swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
        }
        return list;
    }
};
