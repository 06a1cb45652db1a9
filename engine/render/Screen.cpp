/*
 * Holds the one shared screen size and keeps both sides positive: a refused size leaves the old
 * pair standing, so Aspect never divides by zero.
 */
#include "engine/render/Screen.h"

#include "engine/log/Log.h"

namespace engine {

bool Screen::SetResolution(int width, int height) {
    if (width < 1 || height < 1) {
        Log::Error("Screen size ", width, " x ", height, " refused: both sides need at least one pixel");
        return false;
    }
    s_width = width;
    s_height = height;
    return true;
}

void Screen::Reset() {
    s_width = DEFAULT_WIDTH;
    s_height = DEFAULT_HEIGHT;
}

} // namespace engine
