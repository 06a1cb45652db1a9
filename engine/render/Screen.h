#pragma once
// Size of the drawing surface in pixels: the window's, or a chosen size when headless (540 x 960,
// a phone held upright, by default). Cameras take their aspect from it.
namespace engine {

class Screen {
public:
    static constexpr int DEFAULT_WIDTH = 540;
    static constexpr int DEFAULT_HEIGHT = 960;

    static int Width() { return s_width; }
    static int Height() { return s_height; }
    /// Both must be at least 1 pixel; anything else is refused with an error logged.
    static bool SetResolution(int width, int height);
    /// Width over height.
    static float Aspect() { return static_cast<float>(s_width) / static_cast<float>(s_height); }
    static bool IsPortrait() { return s_height >= s_width; }
    /// Back to the default size (tests).
    static void Reset();

private:
    static inline int s_width = DEFAULT_WIDTH;
    static inline int s_height = DEFAULT_HEIGHT;
};

} // namespace engine
