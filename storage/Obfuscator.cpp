#include "storage/Obfuscator.h"

#include <openssl/evp.h>

namespace {

// The library's block functions take an int length; large texts go through in slices that keep
// whole groups (3 bytes in, 4 characters out).
constexpr std::size_t ENCODE_SLICE_BYTES = 3 * 64 * 1024;
constexpr std::size_t DECODE_SLICE_CHARS = 4 * 64 * 1024;

int Sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

} // namespace

std::string Obfuscator::Encode(std::string_view text) {
    std::string out;
    out.resize((text.size() + 2) / 3 * 4);
    std::size_t written = 0;
    for (std::size_t start = 0; start < text.size(); start += ENCODE_SLICE_BYTES) {
        std::size_t length = std::min(ENCODE_SLICE_BYTES, text.size() - start);
        // EVP_EncodeBlock writes a terminating NUL after the group it encodes; the slices are
        // encoded in order, so each NUL is overwritten by the next slice and the last one lands
        // on the string's own terminator.
        written += static_cast<std::size_t>(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data() + written),
                                                            reinterpret_cast<const unsigned char*>(text.data() + start),
                                                            static_cast<int>(length)));
    }
    out.resize(written);
    return out;
}

std::optional<std::string> Obfuscator::Decode(std::string_view base64) {
    if (base64.size() % 4 != 0) return std::nullopt;
    std::size_t padding = 0;
    if (!base64.empty() && base64.back() == '=') padding = base64[base64.size() - 2] == '=' ? 2 : 1;
    // The library's decoder tolerates whitespace and stray padding, so validity is decided here.
    for (std::size_t i = 0; i < base64.size() - padding; ++i)
        if (Sextet(base64[i]) < 0) return std::nullopt;
    if (padding > 0) {
        // The bits below the last whole byte must be zero, or two texts would decode to one.
        int last = Sextet(base64[base64.size() - padding - 1]);
        if ((padding == 1 && (last & 0x3) != 0) || (padding == 2 && (last & 0xF) != 0)) return std::nullopt;
    }

    std::string out;
    out.resize(base64.size() / 4 * 3);
    std::size_t written = 0;
    for (std::size_t start = 0; start < base64.size(); start += DECODE_SLICE_CHARS) {
        std::size_t length = std::min(DECODE_SLICE_CHARS, base64.size() - start);
        int got = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data() + written),
                                  reinterpret_cast<const unsigned char*>(base64.data() + start), static_cast<int>(length));
        if (got < 0) return std::nullopt;
        written += static_cast<std::size_t>(got);
    }
    // EVP_DecodeBlock counts the bytes that padding stands for as zero bytes.
    out.resize(written - padding);
    return out;
}
