#pragma once
// Draws the UI over the world and its effects: the UI's draw data (built on the CPU by
// UIDrawData) streamed into one buffer and drawn in one call, glyphs sampled from the UI's font
// atlas. With no canvas in the scene it does nothing at all.
#include <cstddef>

#include "engine/ui/UIDrawData.h"

namespace engine {

class GLUIPass {
public:
    GLUIPass();
    ~GLUIPass();
    GLUIPass(const GLUIPass&) = delete;
    GLUIPass& operator=(const GLUIPass&) = delete;

    void Draw(int width, int height);
    int DrawCalls() const { return _drawCalls; }
    const UIDrawData& Data() const { return _data; }

private:
    void UploadAtlas();

    UIDrawData _data;
    unsigned _program = 0;
    int _screenSize = -1, _atlas = -1;
    unsigned _vertexArray = 0, _vertexBuffer = 0, _indexBuffer = 0;
    std::size_t _vertexCapacity = 0, _indexCapacity = 0; ///< bytes each buffer holds
    unsigned _atlasTexture = 0;
    int _drawCalls = 0;
};

} // namespace engine
