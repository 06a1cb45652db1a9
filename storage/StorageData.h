#pragma once
// The envelope a record is stored in: its Base64 text and the check of that text. Stored as the
// JSON object {"data":"...","check":"..."}, members in that order.
#include <optional>
#include <string>
#include <string_view>

struct StorageData {
    std::string data;  ///< Base64 of the record's JSON text
    std::string check; ///< DataHash::CreateCheck(data): 64 lowercase hexadecimal digits

    void ComputeCheck();
    /// True when the check of `data` equals `check` exactly (case matters).
    bool IsValid() const;

    std::string ToJson() const;
    /// Nothing when `json` is not an object with a string member `data`. A missing or non-string
    /// `check` reads as empty, which IsValid() rejects.
    static std::optional<StorageData> FromJson(std::string_view json);
};
