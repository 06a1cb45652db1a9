#pragma once
// Axes a rigid body may not move along or turn about (world axes). The spinning tops of the game
// freeze rotation so that they stay upright whatever hits them.
#include <cstdint>

namespace engine {

enum class RigidbodyConstraints : std::uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
    return static_cast<RigidbodyConstraints>(~static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(RigidbodyConstraints::FreezeAll));
}
/// True when every bit of flags is set in constraints.
constexpr bool HasConstraint(RigidbodyConstraints constraints, RigidbodyConstraints flags) {
    return (constraints & flags) == flags;
}

} // namespace engine
