/*
 * Finds a font file through fontconfig, opens it with FreeType and draws glyphs on first request
 * into a one-byte-per-pixel atlas. GetGlyph answers from the map or calls Rasterise, which packs
 * the picture onto the current shelf and widens the range of dirty rows. TakeDirtyRows hands that
 * range to an uploader and clears it. If no face could be opened, _face stays null, lookups return
 * null and measured widths are 0.
 */
#include "engine/render/FontAtlas.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>

#include "engine/log/Log.h"
#include "engine/platform/Utf8.h"

namespace engine {
namespace {

/// The game's texts are simplified Chinese with digits and Latin signs.
constexpr const char* TEXT_LANGUAGE = "zh-cn";
// A preference, not a demand: another family that fontconfig offers is accepted if it covers the
// language.
constexpr const char* PREFERRED_FAMILY = "WenQuanYi Micro Hei";

/// The best match fontconfig gives for a family (and a language the font must cover, when set).
bool MatchFont(FcConfig* config, const char* family, const char* language, std::string& file, int& faceIndex) {
    // The outputs file and faceIndex are written only on success, so a failed pass leaves them as
    // they were for the next one.
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return false;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    if (language) {
        FcLangSet* languages = FcLangSetCreate();
        FcLangSetAdd(languages, reinterpret_cast<const FcChar8*>(language));
        FcPatternAddLangSet(pattern, FC_LANG, languages);
        FcLangSetDestroy(languages);
    }
    // Both substitutions must come before FcFontMatch: they apply the configuration's rules and
    // fill in defaults that matching relies on.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return false;

    bool found = false;
    FcChar8* path = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path && *path) {
        // fontconfig always answers with something; for the language pass it must really cover it.
        FcLangSet* covered = nullptr;
        // Anything but a different language counts as covered, so a font listing the same language
        // for another territory passes too.
        const bool covers = !language || (FcPatternGetLangSet(match, FC_LANG, 0, &covered) == FcResultMatch &&
                                          FcLangSetHasLang(covered, reinterpret_cast<const FcChar8*>(language)) != FcLangDifferentLang);
        if (covers) {
            // The path belongs to match, so it is copied before the pattern is destroyed.
            file = reinterpret_cast<const char*>(path);
            int index = 0;
            if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
            faceIndex = index;
            found = true;
        }
    }
    FcPatternDestroy(match);
    return found;
}

} // namespace

bool FontAtlas::FindFontFile(std::string& file, int& faceIndex) {
    // A configuration of our own, let go once the file is known: the library's shared one would
    // stay for the whole run (and some of its start-up is never given back).
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return false;
    // The second pass runs only if the first fails and sets no language, so its font may lack
    // Chinese characters.
    const bool found = MatchFont(config, PREFERRED_FAMILY, TEXT_LANGUAGE, file, faceIndex) ||
                       MatchFont(config, "sans-serif", nullptr, file, faceIndex);
    FcConfigDestroy(config);
    return found;
}

FontAtlas::FontAtlas(int pixelHeight) {
    std::string file;
    int index = 0;
    if (!FindFontFile(file, index)) {
        Log::Warning("FontAtlas: fontconfig found no font; world-space texts will not show");
        return;
    }
    Open(file, index, pixelHeight);
}

FontAtlas::FontAtlas(const std::string& fontFile, int faceIndex, int pixelHeight) { Open(fontFile, faceIndex, pixelHeight); }

FontAtlas::~FontAtlas() {
    // The face goes first: FT_Done_FreeType also releases the library's remaining faces, which
    // would leave _face dangling.
    if (_face) FT_Done_Face(_face);
    if (_library) FT_Done_FreeType(_library);
}

void FontAtlas::Open(const std::string& fontFile, int faceIndex, int pixelHeight) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        Log::Warning("FontAtlas: FreeType did not start; world-space texts will not show");
        return;
    }
    // Stored at once so that the destructor releases the library even when a later step fails.
    // _face is set only after sizing succeeds, so HasFont implies a usable size.
    _library = library;
    FT_Face face = nullptr;
    if (FT_New_Face(library, fontFile.c_str(), faceIndex, &face) != 0 || !face) {
        Log::Warning("FontAtlas: cannot open the font \"", fontFile, "\"; world-space texts will not show");
        return;
    }
    // Width 0 means the same as the height; requests below 4 pixels are raised to 4.
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(std::max(pixelHeight, 4))) != 0) {
        Log::Warning("FontAtlas: the font \"", fontFile, "\" has no usable size; world-space texts will not show");
        FT_Done_Face(face);
        return;
    }
    _face = face;
    _fontFile = fontFile;
    const FT_Size_Metrics& metrics = face->size->metrics;
    // FreeType metrics are in 1/64 pixel, so 2368 means 37 pixels.
    _ascender = static_cast<float>(metrics.ascender) / 64.0f;
    _descender = static_cast<float>(metrics.descender) / 64.0f;
    // Never less than ascender to descender, so the extents of neighbouring lines do not overlap.
    _lineHeight = std::max(static_cast<float>(metrics.height) / 64.0f, _ascender - _descender);
    _pixels.assign(static_cast<std::size_t>(ATLAS_SIZE) * ATLAS_SIZE, 0);
    _glyphs.reserve(512);
}

char32_t FontAtlas::DecodeUtf8(std::string_view text, std::size_t& index) { return utf8::Decode(text, index); }

const FontAtlas::Glyph* FontAtlas::GetGlyph(char32_t codePoint) {
    if (!_face) return nullptr;
    if (auto found = _glyphs.find(codePoint); found != _glyphs.end()) return &found->second;
    // Blank and failed results are stored too, so they are not tried again. Map nodes do not move
    // on rehashing and none are erased here, which keeps returned pointers valid.
    return &_glyphs.emplace(codePoint, Rasterise(codePoint)).first->second;
}

FontAtlas::Glyph FontAtlas::Rasterise(char32_t codePoint) {
    Glyph glyph;
    // A code point the face lacks maps to its "missing" glyph (index 0), drawn as the font draws it.
    const FT_UInt index = FT_Get_Char_Index(_face, codePoint);
    // Embedded bitmaps are skipped so that outlines are rendered to grey coverage. A failed load
    // yields a blank glyph with no advance.
    if (FT_Load_Glyph(_face, index, FT_LOAD_RENDER | FT_LOAD_NO_BITMAP) != 0) return glyph;
    ++_rasterised;
    const FT_GlyphSlot slot = _face->glyph;
    glyph.advance = static_cast<float>(slot->advance.x) / 64.0f;
    const FT_Bitmap& bitmap = slot->bitmap;
    // A space leaves here with its advance but takes no atlas room.
    if (bitmap.width == 0 || bitmap.rows == 0 || bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return glyph;

    const int width = static_cast<int>(bitmap.width) + 2 * PADDING;
    const int height = static_cast<int>(bitmap.rows) + 2 * PADDING;
    // A 30-pixel bitmap needs 36 with padding; at _shelfX 1000 that passes 1024, so a new shelf
    // starts below the tallest picture of this one.
    if (_shelfX + width > ATLAS_SIZE) {
        _shelfY += _shelfHeight;
        _shelfX = 0;
        _shelfHeight = 0;
    }
    if (width > ATLAS_SIZE || _shelfY + height > ATLAS_SIZE) {
        if (!_fullReported) Log::Warning("FontAtlas: the glyph atlas is full; new characters show as gaps");
        _fullReported = true;
        return glyph;
    }
    glyph.width = width;
    glyph.height = height;
    // The bearings move out with the border: bitmap_left 2 becomes -1 and bitmap_top 30 becomes
    // 33.
    glyph.bearingX = slot->bitmap_left - PADDING;
    glyph.bearingY = slot->bitmap_top + PADDING;
    glyph.atlasX = _shelfX;
    glyph.atlasY = _shelfY;
    for (unsigned row = 0; row < bitmap.rows; ++row) {
        // A negative pitch stores the rows bottom up.
        const int pitch = bitmap.pitch;
        const unsigned char* source = pitch >= 0 ? bitmap.buffer + static_cast<std::ptrdiff_t>(row) * pitch
                                                 : bitmap.buffer + static_cast<std::ptrdiff_t>(bitmap.rows - 1 - row) * -pitch;
        std::uint8_t* target = _pixels.data() + static_cast<std::size_t>(_shelfY + PADDING + static_cast<int>(row)) * ATLAS_SIZE +
                               static_cast<std::size_t>(_shelfX + PADDING);
        // Copies the bitmap's width rather than its pitch, which may include padding bytes.
        std::memcpy(target, source, bitmap.width);
    }
    // Equal bounds mean nothing is pending. Taking the minimum with the reset value 0 would drag
    // in every row from the top.
    if (_dirtyFirst == _dirtyLast) {
        _dirtyFirst = _shelfY;
        _dirtyLast = _shelfY + height;
    } else {
        _dirtyFirst = std::min(_dirtyFirst, _shelfY);
        _dirtyLast = std::max(_dirtyLast, _shelfY + height);
    }
    _shelfX += width;
    _shelfHeight = std::max(_shelfHeight, height);
    // Blank and rejected glyphs return earlier, so the revision moves only when pixels change.
    ++_revision;
    return glyph;
}

float FontAtlas::MeasureWidth(std::string_view utf8) {
    float width = 0.0f;
    for (std::size_t i = 0; i < utf8.size();)
        if (const Glyph* glyph = GetGlyph(DecodeUtf8(utf8, i))) width += glyph->advance;
    return width;
}

bool FontAtlas::TakeDirtyRows(int& first, int& last) {
    if (_dirtyFirst == _dirtyLast) return false;
    first = _dirtyFirst;
    last = _dirtyLast;
    // Rows are handed out once, so a second texture fed from the same atlas would miss what the
    // first one took.
    _dirtyFirst = _dirtyLast = 0;
    return true;
}

} // namespace engine
