/*
 * Maps an element index to its field and throws for anything outside 0 to 6.
 */
#include "presentation/EnvironmentConfig.h"

#include <stdexcept>

const EnvironmentElement& EnvironmentConfig::Element(int index) const {
    switch (index) {
    case 0: return water;
    case 1: return ice;
    case 2: return columns;
    case 3: return islands;
    case 4: return mushroom;
    case 5: return vocalnos;
    case 6: return fireWater;
    default: throw std::invalid_argument("element index out of range");
    }
}

EnvironmentElement& EnvironmentConfig::Element(int index) {
    // Forwards to the const overload so the index mapping exists once; the cast only removes the
    // const added here.
    return const_cast<EnvironmentElement&>(static_cast<const EnvironmentConfig&>(*this).Element(index));
}
