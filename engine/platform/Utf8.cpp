/*
 * Decodes one code point by taking length and top bits from the lead byte, then adding six bits
 * per continuation byte.
 */
#include "engine/platform/Utf8.h"

namespace engine::utf8 {

char32_t Decode(std::string_view text, std::size_t& index) {
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(index);
    int length = 0;
    char32_t value = 0;
    // Smallest value that needs this length: the bytes C0 80 decode to 0, below 0x80, and are
    // refused as overlong.
    char32_t lowest = 0;
    if (lead < 0x80) {
        ++index;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, lowest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, lowest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, lowest = 0x10000;
    } else {
        ++index;
        return REPLACEMENT;
    }
    // Must come before the loop, which reads the continuation bytes without a bounds check.
    if (index + static_cast<std::size_t>(length) > text.size()) {
        ++index;
        return REPLACEMENT;
    }
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(index + static_cast<std::size_t>(i));
        if ((next & 0xC0) != 0x80) {
            // Skips the lead byte only, so C3 41 gives REPLACEMENT and then "A".
            ++index;
            return REPLACEMENT;
        }
        value = (value << 6) | (next & 0x3F);
    }
    if (value < lowest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++index;
        return REPLACEMENT;
    }
    index += static_cast<std::size_t>(length);
    return value;
}

} // namespace engine::utf8
