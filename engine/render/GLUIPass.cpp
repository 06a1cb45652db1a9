/*
 * Draws the whole UI as one blended triangle list over whatever the current framebuffer holds.
 * Each Draw rebuilds the vertex and index lists, copies them into two buffers that live from frame
 * to frame, refreshes the font atlas and issues a single indexed call. The OpenGL context must be
 * current from construction to destruction.
 */
#include "engine/render/GLUIPass.h"

#include <cstdint>

#include <epoxy/gl.h>

#include "engine/render/FontAtlas.h"
#include "engine/render/GLAtlasTexture.h"
#include "engine/render/GLProgram.h"
#include "engine/ui/UIFont.h"

namespace engine {

namespace {

// Positions are in pixels with y growing upwards from the bottom edge. On a surface 800 wide, x =
// 600 gives 600 / 800 * 2 - 1 = 0.5 in clip space.
const char* const UI_VERTEX = R"(#version 330 core
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
layout(location = 3) in float glyph;
uniform vec2 screenSize;
out vec2 atlasPoint;
out vec4 tint;
out float sampled;
void main() {
    gl_Position = vec4(position / screenSize * 2.0 - 1.0, 0.0, 1.0);
    atlasPoint = uv;
    tint = color;
    sampled = glyph;
}
)";

// Glyph vertices take their alpha from the atlas's red channel and the others count as fully
// covered, so text and plain shapes can share one call.
const char* const UI_FRAGMENT = R"(#version 330 core
in vec2 atlasPoint;
in vec4 tint;
in float sampled;
uniform sampler2D atlas;
out vec4 fragColor;
void main() {
    float coverage = sampled > 0.5 ? texture(atlas, atlasPoint).r : 1.0;
    fragColor = vec4(tint.rgb, tint.a * coverage);
}
)";

void* Offset(std::size_t bytes) { return reinterpret_cast<void*>(bytes); }

} // namespace

GLUIPass::GLUIPass() {
    _program = BuildGLProgram("GLUIPass", UI_VERTEX, UI_FRAGMENT);
    _screenSize = glGetUniformLocation(_program, "screenSize");
    _atlas = glGetUniformLocation(_program, "atlas");
    using Vertex = UIDrawData::Vertex;
    glGenVertexArrays(1, &_vertexArray);
    glGenBuffers(1, &_vertexBuffer);
    glGenBuffers(1, &_indexBuffer);
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    // The vertex array remembers this binding, so Draw gets the index buffer back just by binding
    // the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, glyph)));
    glBindVertexArray(0);
}

GLUIPass::~GLUIPass() {
    glDeleteVertexArrays(1, &_vertexArray);
    glDeleteBuffers(1, &_vertexBuffer);
    glDeleteBuffers(1, &_indexBuffer);
    if (_atlasTexture) glDeleteTextures(1, &_atlasTexture);
    glDeleteProgram(_program);
}

void GLUIPass::UploadAtlas() {
    // Unit 0 must be active before the upload, as Draw points the sampler at that unit.
    glActiveTexture(GL_TEXTURE0);
    UploadAtlasTexture(UIFont::Atlas(), _atlasTexture);
}

void GLUIPass::Draw(int width, int height) {
    // Reset before the early return, so a frame with no UI reports zero calls.
    _drawCalls = 0;
    _data.Build();
    if (_data.Empty()) return;
    const auto& vertices = _data.Vertices();
    const auto& indices = _data.Indices();
    glBindVertexArray(_vertexArray);
    const std::size_t vertexBytes = vertices.size() * sizeof(vertices[0]);
    const std::size_t indexBytes = indices.size() * sizeof(indices[0]);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    // Room grows to twice the need: 1000 bytes reserve 2000, and later frames up to 2000 reuse
    // them. Reallocating drops the old contents, which is harmless because the full list is
    // written next.
    if (vertexBytes > _vertexCapacity) {
        _vertexCapacity = vertexBytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertexCapacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertexBytes), vertices.data());
    if (indexBytes > _indexCapacity) {
        _indexCapacity = indexBytes * 2;
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(_indexCapacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indexBytes), indices.data());

    glUseProgram(_program);
    glUniform2f(_screenSize, static_cast<float>(width), static_cast<float>(height));
    UploadAtlas();
    glUniform1i(_atlas, 0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // With an index buffer bound, the null pointer means byte offset 0 into it.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
    ++_drawCalls;
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    // A depth clear obeys this mask, so leaving it off would keep the next one from working.
    // Blending stays on and culling off for whoever draws next.
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
}

} // namespace engine
