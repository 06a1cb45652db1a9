/*
 * Draws a frame's particles, trail ribbons and world-space texts as blended geometry over what the
 * framebuffer already holds. The constructor builds three programs and three vertex streams; after
 * that a frame runs BeginFrame, then AddTrail and AddText as needed, then Draw. Draw lets
 * GLEffectsGeometry turn the gathered objects into vertex arrays, copies each non-empty array into
 * its stream with Fill and issues one call for it, in the order particles, ribbons, glyphs.
 * Ribbons and glyphs share one index buffer, which EnsureQuadIndices grows before either is drawn.
 */
#include "engine/render/GLEffectsPass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdint>

#include "engine/render/Camera.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/GLAtlasTexture.h"
#include "engine/render/GLProgram.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// The fog of the solid world, worked out per corner: effect quads are small, and on a software
// rasteriser every instruction per pixel counts.
const char* PARTICLE_VERTEX = "#version 330 core\n" SPINBRAWL_GLSL_FOG R"(
layout(location = 0) in vec2 corner;
layout(location = 1) in vec4 centerSize;
layout(location = 2) in vec4 color;
uniform mat4 viewProjection;
uniform vec3 cameraRight;
uniform vec3 cameraUp;
out vec2 quadPoint;
out vec4 tint;
out float fog;
void main() {
    vec3 world = centerSize.xyz + (cameraRight * corner.x + cameraUp * corner.y) * centerSize.w;
    quadPoint = corner * 2.0;
    tint = color;
    fog = FogAt(world);
    gl_Position = viewProjection * vec4(world, 1.0);
}
)";

// A soft disc, as the soft-circle sprite: full at the centre, nothing at the rim.
const char* PARTICLE_FRAGMENT = R"(#version 330 core
in vec2 quadPoint;
in vec4 tint;
in float fog;
uniform vec3 fogColor;
out vec4 fragColor;
void main() {
    float alpha = tint.a * clamp(1.0 - length(quadPoint), 0.0, 1.0);
    if (alpha <= 0.002) discard;
    fragColor = vec4(mix(tint.rgb, fogColor, fog), alpha);
}
)";

// The first attribute reads RibbonVertex's position and across as one vec4, so across has to stay
// directly behind position. Interpolated over the width, it gives the fragment stage a factor of 1
// in the middle, 0.75 halfway out (1 - 0.5 * 0.5) and 0 at either edge.
const char* RIBBON_VERTEX = "#version 330 core\n" SPINBRAWL_GLSL_FOG R"(
layout(location = 0) in vec4 positionAcross;
layout(location = 1) in vec4 color;
uniform mat4 viewProjection;
out float across;
out vec4 tint;
out float fog;
void main() {
    across = positionAcross.w;
    tint = color;
    fog = FogAt(positionAcross.xyz);
    gl_Position = viewProjection * vec4(positionAcross.xyz, 1.0);
}
)";

// Soft edges across the ribbon, so a thin trail does not look cut out.
const char* RIBBON_FRAGMENT = R"(#version 330 core
in float across;
in vec4 tint;
in float fog;
uniform vec3 fogColor;
out vec4 fragColor;
void main() {
    float alpha = tint.a * (1.0 - across * across);
    if (alpha <= 0.002) discard;
    fragColor = vec4(mix(tint.rgb, fogColor, fog), alpha);
}
)";

// Glyph corners arrive already placed in world space, so only viewProjection is applied. As an
// example of the blend in the fragment stage: with opaque fill and outline, inside 0.25 and around
// 1, top is 0.25 and under is 0.75, so the pixel is opaque and three quarters outline colour.
const char* TEXT_VERTEX = "#version 330 core\n" SPINBRAWL_GLSL_FOG R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
layout(location = 3) in vec4 outline;
uniform mat4 viewProjection;
out vec2 atlasPoint;
out vec4 fill;
out vec4 edge;
out float fog;
void main() {
    atlasPoint = uv;
    fill = color;
    edge = outline;
    fog = FogAt(position);
    gl_Position = viewProjection * vec4(position, 1.0);
}
)";

// The outline is the glyph's coverage grown by OUTLINE texels (the strongest of eight samples
// around the point), laid under the glyph itself.
const char* TEXT_FRAGMENT = R"(#version 330 core
in vec2 atlasPoint;
in vec4 fill;
in vec4 edge;
in float fog;
uniform sampler2D atlas;
uniform vec3 fogColor;
out vec4 fragColor;
const float OUTLINE = 2.0;
void main() {
    vec2 step = OUTLINE / vec2(textureSize(atlas, 0));
    float inside = texture(atlas, atlasPoint).r;
    float around = 0.0;
    if (edge.a > 0.0) {
        vec2 d = step * 0.7071;
        around = max(max(max(texture(atlas, atlasPoint + vec2(step.x, 0.0)).r, texture(atlas, atlasPoint - vec2(step.x, 0.0)).r),
                         max(texture(atlas, atlasPoint + vec2(0.0, step.y)).r, texture(atlas, atlasPoint - vec2(0.0, step.y)).r)),
                     max(max(texture(atlas, atlasPoint + d).r, texture(atlas, atlasPoint - d).r),
                         max(texture(atlas, atlasPoint + vec2(d.x, -d.y)).r, texture(atlas, atlasPoint + vec2(-d.x, d.y)).r)));
    }
    float top = fill.a * inside;
    float under = edge.a * max(around, inside) * (1.0 - top);
    float alpha = top + under;
    if (alpha <= 0.002) discard;
    vec3 color = (fill.rgb * top + edge.rgb * under) / alpha;
    fragColor = vec4(mix(color, fogColor, fog), alpha);
}
)";

// glVertexAttribPointer takes a byte offset into the bound buffer through a pointer parameter; the
// result is a number in disguise and must not be dereferenced.
void* Offset(std::size_t bytes) { return reinterpret_cast<void*>(bytes); }

/// Printable ASCII is rasterised with the font, so numbers and signs never rasterise in play.
void WarmUp(FontAtlas& font) {
    // Runs from the space to 0x7E, 95 characters. The returned glyphs are dropped, since the call
    // is made only to get them into the atlas.
    for (char32_t c = 0x20; c < 0x7F; ++c) font.GetGlyph(c);
}

} // namespace

// The reserved sizes are starting room, not limits: the lists grow past them, and clearing them
// each frame keeps the room.
GLEffectsPass::GLEffectsPass() {
    _trails.reserve(256);
    _texts.reserve(64);
    BuildPrograms();
    BuildStreams();
}

GLEffectsPass::~GLEffectsPass() {
    for (Stream* stream : {&_particles, &_ribbons, &_glyphs}) {
        glDeleteVertexArrays(1, &stream->vertexArray);
        glDeleteBuffers(1, &stream->buffer);
    }
    glDeleteBuffers(1, &_cornerBuffer);
    glDeleteBuffers(1, &_indexBuffer);
    // The id stays 0 until glyphs are first drawn, so a run without texts has no texture to
    // delete.
    if (_atlasTexture) glDeleteTextures(1, &_atlasTexture);
    for (Program* program : {&_particleProgram, &_ribbonProgram, &_textProgram}) glDeleteProgram(program->id);
}

void GLEffectsPass::BuildPrograms() {
    // Each program is asked for the full set of uniforms. A name the program lacks yields location
    // -1, which the glUniform calls ignore, so SetFrameUniforms can serve all three although only
    // the particle program has cameraRight and cameraUp.
    const auto build = [](Program& program, const char* vertex, const char* fragment) {
        program.id = BuildGLProgram("GLEffectsPass", vertex, fragment);
        program.viewProjection = glGetUniformLocation(program.id, "viewProjection");
        program.cameraRight = glGetUniformLocation(program.id, "cameraRight");
        program.cameraUp = glGetUniformLocation(program.id, "cameraUp");
        program.fog = GLFogUniforms::Find(program.id);
        program.atlas = glGetUniformLocation(program.id, "atlas");
    };
    build(_particleProgram, PARTICLE_VERTEX, PARTICLE_FRAGMENT);
    build(_ribbonProgram, RIBBON_VERTEX, RIBBON_FRAGMENT);
    build(_textProgram, TEXT_VERTEX, TEXT_FRAGMENT);
}

// Records each stream's layout once in its vertex array. glVertexAttribPointer captures whichever
// buffer is bound to GL_ARRAY_BUFFER at that moment, so every bind must precede its pointers. The
// layouts survive growth in Fill because that replaces a buffer's storage and not its name.
void GLEffectsPass::BuildStreams() {
    using Instance = GLEffectsGeometry::ParticleInstance;
    using Ribbon = GLEffectsGeometry::RibbonVertex;
    using Glyph = GLEffectsGeometry::TextVertex;
    for (Stream* stream : {&_particles, &_ribbons, &_glyphs}) {
        glGenVertexArrays(1, &stream->vertexArray);
        glGenBuffers(1, &stream->buffer);
    }
    glGenBuffers(1, &_cornerBuffer);
    glGenBuffers(1, &_indexBuffer);

    // Particles: the corners of a unit quad (as a strip), and one instance per particle.
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
    glBindVertexArray(_particles.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _cornerBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, _particles.buffer);
    glEnableVertexAttribArray(1);
    // Four floats from center on take in size as well, which the shader reads as centerSize.w; the
    // two fields must stay adjacent.
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), Offset(offsetof(Instance, center)));
    // A divisor of 1 moves on once per particle, while attribute 0 keeps the default of 0 and
    // steps through the four corners for each of them.
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), Offset(offsetof(Instance, color)));
    glVertexAttribDivisor(2, 1);

    glBindVertexArray(_ribbons.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _ribbons.buffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(Ribbon), Offset(offsetof(Ribbon, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Ribbon), Offset(offsetof(Ribbon, color)));
    // Both indexed vertex arrays name this same buffer, so refilling it once serves ribbons and
    // glyphs alike.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);

    glBindVertexArray(_glyphs.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _glyphs.buffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Glyph), Offset(offsetof(Glyph, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Glyph), Offset(offsetof(Glyph, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Glyph), Offset(offsetof(Glyph, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(Glyph), Offset(offsetof(Glyph, outline)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);

    glBindVertexArray(0);
    // Has to follow the ribbon setup above, because the indices are uploaded through the element
    // buffer recorded in that vertex array.
    EnsureQuadIndices(1024);
}

// Grows to the larger of the request and twice the present size, so a slowly rising count does not
// rebuild the indices every frame. From 1024 quads, a request for 1500 gives 2048 and one for 5000
// gives 5000. It leaves no vertex array bound, so callers bind theirs afterwards.
void GLEffectsPass::EnsureQuadIndices(std::size_t quads) {
    if (quads <= _indexedQuads) return;
    _indexedQuads = std::max(quads, _indexedQuads * 2);
    _indices.resize(_indexedQuads * 6);
    for (std::size_t q = 0; q < _indexedQuads; ++q) {
        // Quad 2 starts at corner 8 and gets the indices 8, 9, 10, 8, 10, 11.
        const auto base = static_cast<unsigned>(q * GLEffectsGeometry::CORNERS);
        const unsigned quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
        std::copy(quad, quad + 6, _indices.begin() + static_cast<std::ptrdiff_t>(q * 6));
    }
    // The element buffer is part of each vertex array's state: bind it through one of them.
    glBindVertexArray(_ribbons.vertexArray);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(_indices.size() * sizeof(unsigned)), _indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
}

// Needs no vertex array bound, as only GL_ARRAY_BUFFER is touched. With a capacity of 1000 bytes,
// 1200 bytes grow the buffer to 2000 and 3000 bytes grow it to 3000.
void GLEffectsPass::Fill(Stream& stream, const void* data, std::size_t bytes) {
    glBindBuffer(GL_ARRAY_BUFFER, stream.buffer);
    if (bytes > stream.capacity) {
        stream.capacity = std::max(bytes, stream.capacity * 2);
        // Passing null allocates storage with undefined contents. Only the first bytes are written
        // below, so a draw must take its count from the same array that was passed in.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(stream.capacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

// Dereferences _font, so it may run only once Draw has created the font.
void GLEffectsPass::UploadAtlas() { UploadAtlasTexture(*_font, _atlasTexture); }

void GLEffectsPass::BeginFrame() {
    _trails.clear();
    _texts.clear();
}

void GLEffectsPass::AddTrail(const TrailRenderer& trail) { _trails.push_back(&trail); }

void GLEffectsPass::AddText(const TextRenderer& text) { _texts.push_back(&text); }

void GLEffectsPass::SetFrameUniforms(const Program& program, const Camera& camera, const Matrix4x4& viewProjection) const {
    // The glUniform calls write to the program in use, so this must come first, also for the fog
    // uniforms.
    glUseProgram(program.id);
    glUniformMatrix4fv(program.viewProjection, 1, GL_FALSE, viewProjection.m);
    const Vector3 eye = camera.transform->Position();
    const Vector3 right = camera.transform->Right();
    const Vector3 up = camera.transform->Up();
    glUniform3f(program.cameraRight, right.x, right.y, right.z);
    glUniform3f(program.cameraUp, up.x, up.y, up.z);
    program.fog.Set(eye);
}

void GLEffectsPass::Draw(const Camera& camera, const Matrix4x4& viewProjection) {
    _drawCalls = 0;
    _geometry.Begin(camera);
    // Particle systems are taken from the global list of enabled ones, which is why there is no
    // gathering call for them beside AddTrail and AddText.
    for (const ParticleSystem* system : ParticleSystem::EnabledSystems()) _geometry.AddParticles(*system);
    for (const TrailRenderer* trail : _trails) _geometry.AddTrail(*trail);
    if (!_texts.empty()) {
        if (!_font) {
            _font = std::make_unique<FontAtlas>();
            WarmUp(*_font);
        }
        for (const TextRenderer* text : _texts) _geometry.AddText(*text, *_font);
    }
    // Must follow the last AddParticles: the sort has to see the particles of all systems together
    // for them to blend correctly across systems.
    _geometry.Finish();

    const auto& particles = _geometry.Particles();
    const auto& ribbons = _geometry.RibbonVertices();
    const auto& glyphs = _geometry.TextVertices();
    // Leaves before any OpenGL state is changed; _drawCalls is already 0.
    if (particles.empty() && ribbons.empty() && glyphs.empty()) return;

    glEnable(GL_DEPTH_TEST);
    // With depth writes off, solid things still hide effects, but effects do not cut holes into
    // one another.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Sized for the larger user of the shared indices: 40 ribbon corners and 12 glyph corners ask
    // for 10 quads.
    EnsureQuadIndices(std::max(ribbons.size(), glyphs.size()) / GLEffectsGeometry::CORNERS);

    if (!particles.empty()) {
        SetFrameUniforms(_particleProgram, camera, viewProjection);
        Fill(_particles, particles.data(), particles.size() * sizeof(particles[0]));
        glBindVertexArray(_particles.vertexArray);
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(particles.size()));
        ++_drawCalls;
    }
    if (!ribbons.empty()) {
        SetFrameUniforms(_ribbonProgram, camera, viewProjection);
        Fill(_ribbons, ribbons.data(), ribbons.size() * sizeof(ribbons[0]));
        glBindVertexArray(_ribbons.vertexArray);
        // Four corners become six indices, so 40 corners draw 60 indices.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(ribbons.size() / GLEffectsGeometry::CORNERS * 6), GL_UNSIGNED_INT, nullptr);
        ++_drawCalls;
    }
    if (!glyphs.empty() && _font) {
        glActiveTexture(GL_TEXTURE0);
        // Waits until every text has been through AddText, which may add new characters to the
        // atlas. Texture unit 0 is selected first so that the atlas lands where the sampler looks.
        UploadAtlas();
        SetFrameUniforms(_textProgram, camera, viewProjection);
        glUniform1i(_textProgram.atlas, 0);
        Fill(_glyphs, glyphs.data(), glyphs.size() * sizeof(glyphs[0]));
        glBindVertexArray(_glyphs.vertexArray);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(glyphs.size() / GLEffectsGeometry::CORNERS * 6), GL_UNSIGNED_INT, nullptr);
        ++_drawCalls;
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    glBindVertexArray(0);
    // Clearing the depth buffer obeys this mask, so leaving it off would keep the next frame's
    // clear from resetting depth.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

} // namespace engine
