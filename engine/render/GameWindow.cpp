#include "engine/render/GameWindow.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

/// SDL falls back to these when there is no display: they draw into memory nobody sees, so a
/// player would get a game running invisibly. They are used only when SDL_VIDEODRIVER names one.
bool IsInvisibleDriver(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

constexpr int MSAA_SAMPLES = 4;
constexpr const char* NO_DISPLAY = "no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set)";

void RequestContext(bool multisampling) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, multisampling ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, multisampling ? MSAA_SAMPLES : 0);
}

/// A driver that rasterises on the processor: every pixel is paid in processor time, and four
/// samples a pixel cost about a fifth of the frame, more than the smoothed edges are worth.
bool IsSoftwareRasteriser() {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return renderer && (std::strstr(renderer, "llvmpipe") || std::strstr(renderer, "softpipe"));
}

bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

} // namespace

std::unique_ptr<GameWindow> GameWindow::Open(const std::string& title, int width, int height, std::string& error) {
    const bool driverAsked = IsSet("SDL_VIDEODRIVER");
    // Nothing to reach a desktop by: probing for one would only print the display libraries'
    // complaints before the same refusal below.
    if (!driverAsked && !IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY") && !IsSet("XDG_RUNTIME_DIR")) {
        error = NO_DISPLAY;
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display to open a window on (") + SDL_GetError() + ")";
        return nullptr;
    }
    if (!driverAsked && IsInvisibleDriver(SDL_GetCurrentVideoDriver())) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        error = NO_DISPLAY;
        return nullptr;
    }
    std::unique_ptr<GameWindow> window(new GameWindow());
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    auto open = [&](bool multisampling) {
        RequestContext(multisampling);
        window->_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
        if (!window->_window) return false;
        window->_context = SDL_GL_CreateContext(window->_window);
        if (window->_context) {
            window->_multisampling = multisampling;
            return true;
        }
        SDL_DestroyWindow(window->_window);
        window->_window = nullptr;
        return false;
    };
    auto close = [&] {
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(window->_context));
        SDL_DestroyWindow(window->_window);
        window->_context = nullptr;
        window->_window = nullptr;
    };
    // A plain context first, which every driver gives, to learn what draws; a driver that draws
    // in hardware then gets a multisampled one when it has it.
    if (open(false) && !IsSoftwareRasteriser()) {
        close();
        if (!open(true)) open(false);
    }
    if (!window->_window || !window->_context) {
        error = std::string("no OpenGL 3.3 core context (") + SDL_GetError() + ")";
        return nullptr;
    }
    if (epoxy_gl_version() < 33) {
        error = "the OpenGL driver offers less than version 3.3";
        return nullptr;
    }
    SDL_GL_MakeCurrent(window->_window, window->_context);
    window->_vsync = SDL_GL_SetSwapInterval(1) == 0 && SDL_GL_GetSwapInterval() == 1;
    if (window->_multisampling) glEnable(GL_MULTISAMPLE);
    return window;
}

GameWindow::~GameWindow() {
    if (_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    if (_window) SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void GameWindow::DrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(_window, &width, &height); }

void GameWindow::SwapBuffers() { SDL_GL_SwapWindow(_window); }

bool GameWindow::IsSeen() const {
    return (SDL_GetWindowFlags(_window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) == 0;
}

} // namespace engine
