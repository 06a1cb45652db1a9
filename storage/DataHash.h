#pragma once
// The check of the stored progress record: SHA-256 as 64 lowercase hexadecimal digits.
#include <string>
#include <string_view>

class DataHash {
public:
    static std::string CreateCheck(std::string_view text);
    /// SHA-256 of the text's UTF-8 bytes. Throws std::runtime_error if the hash cannot be computed.
    static std::string CreateSHA256(std::string_view text);
};
