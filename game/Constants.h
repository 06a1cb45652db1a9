#pragma once
// Shared read-only vectors.
#include "engine/math/Vector3.h"

struct Constants {
    static constexpr engine::Vector3 VEC_3_ZERO{0.0f, 0.0f, 0.0f};
    static constexpr engine::Vector3 VEC_3_ONE{1.0f, 1.0f, 1.0f};
    /// One full turn per second about the vertical axis, degrees per second.
    static constexpr engine::Vector3 ROTATE_SPEED{0.0f, 360.0f, 0.0f};
};
