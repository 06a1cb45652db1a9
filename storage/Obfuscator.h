#pragma once
// The text encoding of the stored progress record: standard Base64 (RFC 4648 alphabet, "="
// padding, no line breaks) of the text's UTF-8 bytes. The game's texts are all UTF-8, so the
// bytes are the std::string's bytes as they are.
#include <optional>
#include <string>
#include <string_view>

class Obfuscator {
public:
    static std::string Encode(std::string_view text);
    /// The decoded text, or nothing when `base64` is not valid Base64: a character outside the
    /// alphabet (including whitespace and line breaks), a length that is not a multiple of four,
    /// padding anywhere but the end, or padding bits that are not zero.
    static std::optional<std::string> Decode(std::string_view base64);
};
