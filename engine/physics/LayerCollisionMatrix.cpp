/*
 * Writes each pair into both layers' rows to keep them symmetric.
 */
#include "engine/physics/LayerCollisionMatrix.h"

namespace engine {

void LayerCollisionMatrix::Set(int a, int b, bool collide) {
    if (!IsLayer(a) || !IsLayer(b)) return;
    auto& rowA = _masks[static_cast<std::size_t>(a)];
    auto& rowB = _masks[static_cast<std::size_t>(b)];
    if (collide) {
        // Set(2, 5, true) sets bit 5 in row 2.
        rowA |= 1u << b;
        rowB |= 1u << a;
    } else {
        rowA &= ~(1u << b);
        rowB &= ~(1u << a);
    }
}

} // namespace engine
