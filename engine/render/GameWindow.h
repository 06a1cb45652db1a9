#pragma once
// The desktop window the game is drawn in: SDL2 with an OpenGL 3.3 core context (through
// libepoxy), vsync where the driver offers it, and multisampling where the driver has it in hardware (a software
// rasteriser draws without: there every sample costs processor time). Events are read by the caller
// through SDL; this class only owns the window and its context.
#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

class GameWindow {
public:
    /// Opens a resizable window of width x height pixels. Null, with one line in error, when
    /// there is no display or no OpenGL 3.3 core context.
    static std::unique_ptr<GameWindow> Open(const std::string& title, int width, int height, std::string& error);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    SDL_Window* Handle() const { return _window; }
    /// Size of what is drawn, in pixels (may differ from the window's on high-density screens).
    void DrawableSize(int& width, int& height) const;
    void SwapBuffers();
    bool HasMultisampling() const { return _multisampling; }
    /// True when swapping the buffers waits for the display's refresh; otherwise nothing but the
    /// caller limits how fast frames are drawn.
    bool HasVsync() const { return _vsync; }
    /// False while the window is minimised or hidden: nothing drawn there would be seen.
    bool IsSeen() const;

private:
    GameWindow() = default;

    SDL_Window* _window = nullptr;
    void* _context = nullptr; ///< SDL_GLContext
    bool _multisampling = false;
    bool _vsync = false;
};

} // namespace engine
