#pragma once
// Builds an OpenGL shader program from its vertex and fragment sources in the current context.
// A source that does not compile or a program that does not link is logged with the driver's
// message, naming who asked; the program is still returned (drawing with it shows nothing).
namespace engine {

unsigned BuildGLProgram(const char* who, const char* vertexSource, const char* fragmentSource);

} // namespace engine
