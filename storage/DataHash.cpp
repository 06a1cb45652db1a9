/*
 * Runs a text's bytes through OpenSSL's digest interface in one pass and spells the result as
 * hexadecimal, with failures reported by exceptions.
 */
#include "storage/DataHash.h"

#include <memory>
#include <openssl/evp.h>
#include <stdexcept>

namespace {

struct DigestContextDeleter {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

} // namespace

std::string DataHash::CreateCheck(std::string_view text) { return CreateSHA256(text); }

std::string DataHash::CreateSHA256(std::string_view text) {
    // Owned by a unique_ptr so the context is released on every path, thrown errors included.
    std::unique_ptr<EVP_MD_CTX, DigestContextDeleter> context(EVP_MD_CTX_new());
    if (!context) throw std::runtime_error("SHA-256: cannot create a digest context");
    // The buffer fits the largest digest the library offers; EVP_DigestFinal_ex sets length to the
    // bytes really used, 32 for SHA-256.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1 ||
        EVP_DigestUpdate(context.get(), text.data(), text.size()) != 1 ||
        EVP_DigestFinal_ex(context.get(), digest, &length) != 1)
        throw std::runtime_error("SHA-256: digest failed");

    static constexpr char HEX[] = "0123456789abcdef";
    std::string out(static_cast<std::size_t>(length) * 2, '\0');
    // Each byte gives two digits, high half first: 0xAF becomes 'a' then 'f', so 32 bytes fill all
    // 64 characters.
    for (unsigned int i = 0; i < length; ++i) {
        out[2 * i] = HEX[digest[i] >> 4];
        out[2 * i + 1] = HEX[digest[i] & 0xF];
    }
    return out;
}
