#pragma once
// How a skin becomes available.
#include <cstdint>

enum class SkinUnlockType : std::int32_t {
    UnlockByLevelComplete = 0,
    UnlockByDefault = 1,
};
