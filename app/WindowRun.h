#pragma once
// The game in a window: the mouse is the finger (left button held = finger down), and so are a
// game controller's left stick and the arrow / WASD keys with space (A or Return confirms the
// open panel; see engine/input/VirtualFinger.h); the main loop
// runs on real time, and closing the window or losing focus saves progress. With --screenshot it
// plays --seconds S of game time (2 by default; the bot plays when asked), saves the picture
// the window shows as a PNG and exits; with --screenshot-at knockdown it drags the hero into the
// enemies instead, without ever striking, and takes the picture when the revive panel shows.
#include <iosfwd>
#include <string>

struct CommandLineOptions;
namespace engine {
class GLRenderBackend;
}

namespace WindowRun {

/// Exit status 0, or 1 with one line on err (no display, no OpenGL 3.3, the picture not saved).
int Run(const CommandLineOptions& options, std::ostream& out, std::ostream& err);

/// Seconds on the window's clock (SDL's performance counter).
double RealSeconds();
/// Saves the picture the window shows as a PNG at path; one line on out, or on err when it fails.
bool SaveScreenshot(const engine::GLRenderBackend& backend, const std::string& path, std::ostream& out, std::ostream& err);

} // namespace WindowRun
