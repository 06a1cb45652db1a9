/*
 * Keeps an OpenGL texture in step with a glyph atlas, sending the whole picture once and
 * afterwards the span of rows that TakeDirtyRows reports.
 */
#include "engine/render/GLAtlasTexture.h"

#include <cstddef>

#include <epoxy/gl.h>

#include "engine/render/FontAtlas.h"

namespace engine {

void UploadAtlasTexture(FontAtlas& atlas, unsigned& texture) {
    int first = 0, last = 0;
    const bool fresh = texture == 0;
    if (fresh) {
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    } else {
        glBindTexture(GL_TEXTURE_2D, texture);
    }
    // Rows are tightly packed single bytes; the setting stays at 1 after the call.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (fresh) {
        // The result is ignored; the call clears the pending range so the next update does not
        // resend it.
        atlas.TakeDirtyRows(first, last); // all of it goes up now
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, FontAtlas::ATLAS_SIZE, FontAtlas::ATLAS_SIZE, 0, GL_RED, GL_UNSIGNED_BYTE,
                     atlas.Pixels());
    } else if (atlas.TakeDirtyRows(first, last)) {
        // For rows 40 to 80, 40 rows go up, starting at byte 40 x 1024 = 40960.
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, FontAtlas::ATLAS_SIZE, last - first, GL_RED, GL_UNSIGNED_BYTE,
                        atlas.Pixels() + static_cast<std::size_t>(first) * FontAtlas::ATLAS_SIZE);
    }
}

} // namespace engine
