#pragma once
// One tier's backdrop: which elements show, where, and optionally a colour that replaces the
// level's own theme. The game cycles through its configurations by tier.
#include "engine/math/Color.h"
#include "presentation/EnvironmentElement.h"

struct EnvironmentConfig {
    /// Number of backdrop elements; their indices follow the field order below.
    static constexpr int ELEMENT_COUNT = 7;

    EnvironmentElement water;
    EnvironmentElement ice;
    EnvironmentElement columns;
    EnvironmentElement islands;
    EnvironmentElement mushroom;
    EnvironmentElement vocalnos;
    EnvironmentElement fireWater;
    engine::Color environmentColor = engine::Color::White();
    /// The theme comes from environmentColor instead of the level number.
    bool overrideEnvironmentColor = false;

    /// Element by index 0 to 6 in field order (water first, fire water last).
    const EnvironmentElement& Element(int index) const;
    EnvironmentElement& Element(int index);
};
