#pragma once
// The configuration server's answer about one app version. A missing key leaves 0 or empty.
#include <optional>
#include <string>
#include <string_view>

namespace Velto::Mob::Internal::Ads {

struct ConfigResponse {
    int status = 0;      ///< 1 = the answer is valid
    std::string msg;     ///< not read
    int ads_enabled = 0; ///< 1 = ads on for `version`
    std::string version;

    /// The answer in a body of JSON text, or none when the body is not a JSON object whose
    /// present members have the types above.
    static std::optional<ConfigResponse> Parse(std::string_view body);
};

} // namespace Velto::Mob::Internal::Ads
