/*
 * Compiles and links shader programs and feeds the fog uniforms they share. BuildGLProgram
 * compiles both stages and links them; GLFogUniforms::Find then looks up the locations, and Set
 * writes the current fog settings while that program is in use.
 */
#include "engine/render/GLProgram.h"

#include <epoxy/gl.h>

#include "engine/log/Log.h"
#include "engine/math/Vector3.h"
#include "engine/render/RenderSettings.h"

namespace engine {
namespace {

// Returns the shader's name even after a failed compile, so the caller still has something to
// attach and the link step reports its own error.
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
    // Deleting an attached shader only marks it; OpenGL frees it together with the program.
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

GLFogUniforms GLFogUniforms::Find(unsigned program) {
    GLFogUniforms found;
    found.cameraPosition = glGetUniformLocation(program, "cameraPosition");
    found.fogColor = glGetUniformLocation(program, "fogColor");
    found.fogParams = glGetUniformLocation(program, "fogParams");
    found.fogMode = glGetUniformLocation(program, "fogMode");
    return found;
}

void GLFogUniforms::Set(const Vector3& eye) const {
    const RenderSettings& settings = RenderSettings::Global();
    glUniform3f(cameraPosition, eye.x, eye.y, eye.z);
    glUniform3f(fogColor, settings.fogColor.r, settings.fogColor.g, settings.fogColor.b);
    glUniform3f(fogParams, settings.fogStartDistance, settings.fogEndDistance, settings.fogDensity);
    // Shifts the setting by one to keep 0 for no fog: an enum value of 0 becomes 1, the linear
    // ramp in FogAt.
    glUniform1i(fogMode, settings.fog ? static_cast<int>(settings.fogMode) + 1 : 0);
}

} // namespace engine
