#pragma once
// Builds an OpenGL shader program from its vertex and fragment sources in the current context.
// A source that does not compile or a program that does not link is logged with the driver's
// message, naming who asked; the program is still returned (drawing with it shows nothing).
namespace engine {

struct Vector3;

unsigned BuildGLProgram(const char* who, const char* vertexSource, const char* fragmentSource);

/// GLSL of the scene's fog, for a vertex shader to paste in after its version line: the
/// uniforms cameraPosition, fogParams and fogMode and `float FogAt(vec3 world)`, from 0 (clear)
/// to 1 (all fog colour) by the fog mode of RenderSettings. Worked out per vertex: on a software
/// rasteriser every per-pixel instruction is paid for each pixel of the frame.
#define SPINBRAWL_GLSL_FOG                                                                                      \
    "uniform vec3 cameraPosition;\n"                                                                           \
    "uniform vec3 fogParams;\n"                                                                                \
    "uniform int fogMode;\n"                                                                                   \
    "float FogAt(vec3 world) {\n"                                                                              \
    "    float distance = length(world - cameraPosition);\n"                                                   \
    "    if (fogMode == 1) return clamp((distance - fogParams.x) / max(fogParams.y - fogParams.x, 0.0001), 0.0, 1.0);\n" \
    "    if (fogMode == 2) return 1.0 - exp(-fogParams.z * distance);\n"                                       \
    "    if (fogMode == 3) return 1.0 - exp(-pow(fogParams.z * distance, 2.0));\n"                             \
    "    return 0.0;\n"                                                                                        \
    "}\n"

/// Where a program that uses SPINBRAWL_GLSL_FOG (and a fragment uniform fogColor) keeps them.
struct GLFogUniforms {
    int cameraPosition = -1, fogColor = -1, fogParams = -1, fogMode = -1;

    static GLFogUniforms Find(unsigned program);
    /// Sets them, on the program in use, from RenderSettings::Global() and the eye's position.
    void Set(const Vector3& eye) const;
};

} // namespace engine
