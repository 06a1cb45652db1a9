#pragma once
// The small choices a tween is set up with, besides its easing.
#include <cstdint>

namespace engine {

/// How a tween with more than one loop plays its later loops.
enum class LoopType : std::uint8_t {
    Restart,     ///< every loop from the start value to the end value
    Yoyo,        ///< forth, back, forth...: two loops go there and back
    Incremental, ///< every loop goes on from the previous end by the same change
};

/// Which pass of the main loop advances a tween.
enum class UpdateType : std::uint8_t {
    Normal, ///< once per frame, after the updates and routines, by the frame's delta
    Fixed,  ///< once per fixed step, by the step's length (movement that physics must see)
};

/// How a rotation to Euler angles travels.
enum class RotateMode : std::uint8_t {
    Fast,           ///< each axis the short way round, never more than 180 degrees
    FastBeyond360,  ///< exactly the difference of the angles, so +720 is two full turns
};

} // namespace engine
