#pragma once
// A button's place on screen, in pixels from the bottom-left corner, laid out in fractions of the
// screen so that it follows the window's size.
#include "engine/math/Vector2.h"
#include "engine/render/Screen.h"

struct UIRect {
    engine::Vector2 min;
    engine::Vector2 max;

    /// centre and size in fractions of the screen's width and height.
    static UIRect OnScreen(float centerX, float centerY, float width, float height) {
        const float w = static_cast<float>(engine::Screen::Width());
        const float h = static_cast<float>(engine::Screen::Height());
        const engine::Vector2 center(centerX * w, centerY * h);
        const engine::Vector2 half(width * w * 0.5f, height * h * 0.5f);
        return {center - half, center + half};
    }
    bool Contains(engine::Vector2 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
    engine::Vector2 Center() const { return (min + max) * 0.5f; }
};
