#include "services/Internal/Ads/ConfigResponse.h"

#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

namespace Velto::Mob::Internal::Ads {

namespace {

/// False when the member is there with the wrong type; into keeps its value when it is missing.
bool ReadInt(const nlohmann::json& object, const char* key, int& into) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return true;
    // Read through 64 bits first: a huge number must not wrap around to a valid 1.
    if (it->is_number_unsigned()) {
        const auto value = it->get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
        into = static_cast<int>(value);
        return true;
    }
    if (!it->is_number_integer()) return false;
    const auto value = it->get<std::int64_t>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return false;
    into = static_cast<int>(value);
    return true;
}

bool ReadString(const nlohmann::json& object, const char* key, std::string& into) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return true;
    if (!it->is_string()) return false;
    into = it->get<std::string>();
    return true;
}

} // namespace

std::optional<ConfigResponse> ConfigResponse::Parse(std::string_view body) {
    const nlohmann::json json = nlohmann::json::parse(body, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    ConfigResponse response;
    if (!ReadInt(json, "status", response.status) || !ReadString(json, "msg", response.msg) ||
        !ReadInt(json, "ads_enabled", response.ads_enabled) || !ReadString(json, "version", response.version))
        return std::nullopt;
    return response;
}

} // namespace Velto::Mob::Internal::Ads
