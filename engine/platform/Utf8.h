#pragma once
// UTF-8 read strictly, one code point at a time: the one reading the text drawer and the Java
// bridge share, so a broken text shows and travels the same way everywhere.
#include <cstddef>
#include <string_view>

namespace engine::utf8 {

/// What a broken sequence reads as.
constexpr char32_t REPLACEMENT = 0xFFFD;

/// Reads one code point at index (< text.size()) and moves index past it. A malformed or
/// truncated sequence, an overlong form, a surrogate or a value above U+10FFFF gives REPLACEMENT
/// and moves past one byte.
char32_t Decode(std::string_view text, std::size_t& index);

} // namespace engine::utf8
