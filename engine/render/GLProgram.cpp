#include "engine/render/GLProgram.h"

#include <epoxy/gl.h>

#include "engine/log/Log.h"

namespace engine {
namespace {

GLuint Compile(const char* who, GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Log::Error(who, ": a shader did not compile: ", log);
    }
    return shader;
}

} // namespace

unsigned BuildGLProgram(const char* who, const char* vertexSource, const char* fragmentSource) {
    const GLuint vertex = Compile(who, GL_VERTEX_SHADER, vertexSource);
    const GLuint fragment = Compile(who, GL_FRAGMENT_SHADER, fragmentSource);
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        Log::Error(who, ": the shader program did not link: ", log);
    }
    return program;
}

} // namespace engine
