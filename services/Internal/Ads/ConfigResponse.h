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

    /// The answer in a body of JSON text, or none when the body is not a JSON object, or when a
    /// member it has is of the wrong type (a whole number that fits an int for `status` and
    /// `ads_enabled`, text for `msg` and `version`). A null member counts as missing; other keys
    /// are ignored. An answer that cannot be read this way is junk, and junk leaves ads on.
    static std::optional<ConfigResponse> Parse(std::string_view body);
};

} // namespace Velto::Mob::Internal::Ads
