#pragma once
// Which pairs of the 32 physics layers touch. Symmetric; by default every pair touches.
#include <array>
#include <cstdint>

namespace engine {

class LayerCollisionMatrix {
public:
    static constexpr int LAYER_COUNT = 32;

    LayerCollisionMatrix() { _masks.fill(~std::uint32_t{0}); }

    /// False for a layer outside 0..31.
    bool Collides(int a, int b) const {
        if (!IsLayer(a) || !IsLayer(b)) return false;
        return (_masks[static_cast<std::size_t>(a)] >> b) & 1u;
    }
    /// Layers outside 0..31 are ignored (the caller reports them).
    void Set(int a, int b, bool collide);
    /// Bit l set when layer l touches the given layer.
    std::uint32_t Mask(int layer) const { return IsLayer(layer) ? _masks[static_cast<std::size_t>(layer)] : 0u; }

    static constexpr bool IsLayer(int layer) { return layer >= 0 && layer < LAYER_COUNT; }

private:
    std::array<std::uint32_t, LAYER_COUNT> _masks;
};

} // namespace engine
