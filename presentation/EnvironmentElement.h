#pragma once
// The settings of one backdrop element (water, ice, columns, ...) in an environment.

struct EnvironmentElement {
    bool enabled = false; ///< show this element
    bool tiled = false;   ///< build it as a grid of copies rather than one copy
    float offsetY = 0.0f; ///< world height of the element's root
    float padding = 0.0f; ///< grid spacing of a tiled element, world units, > 0 when tiled
};
