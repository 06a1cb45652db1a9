#include "services/Internal/Ads/AdsServerConfig.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Http.h"
#include "engine/platform/Prefs.h"
#include "services/VeltoAds.h"

namespace Velto::Mob::Internal::Ads {

namespace {

template <class T>
bool ReadMember(const nlohmann::json& object, const char* key, T& into) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return true;
    if constexpr (std::is_same_v<T, int>) {
        if (!it->is_number_integer()) return false;
        into = it->get<int>();
    } else {
        if (!it->is_string()) return false;
        into = it->get<std::string>();
    }
    return true;
}

} // namespace

std::optional<ConfigResponse> ConfigResponse::Parse(std::string_view body) {
    const nlohmann::json json = nlohmann::json::parse(body, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    ConfigResponse response;
    if (!ReadMember(json, "status", response.status) || !ReadMember(json, "msg", response.msg) ||
        !ReadMember(json, "ads_enabled", response.ads_enabled) || !ReadMember(json, "version", response.version))
        return std::nullopt;
    return response;
}

bool AdsServerConfig::ShouldCheckServerConfig() {
    const std::string stored = engine::Prefs::GetString(PREFS_ADS_CHECKED_VERSION, ADS_CHECKED_VERSION_EMPTY);
    if (stored == ADS_CHECKED_VERSION_EMPTY) return true;
    return stored != engine::AppInfo::Version();
}

std::string AdsServerConfig::RequestUrl() {
    std::string url = s_serverAddress;
    while (!url.empty() && url.back() == '/') url.pop_back();
    url += REQUEST_PATH;
    url += "?app=";
    url += engine::AppInfo::Identifier();
    return url;
}

engine::Routine AdsServerConfig::CheckServerConfig(std::function<void(std::optional<ConfigResponse>)> onResponse) {
    // Held by the routine's frame: abandoning the routine drops it, which abandons the request.
    const std::shared_ptr<engine::HttpRequest> request = engine::Http::Get(RequestUrl(), s_timeoutSeconds);
    co_await engine::WaitUntil{[request] { return request->IsDone(); }};
    const engine::HttpResponse answer = request->Response();
    std::optional<ConfigResponse> response;
    if (!answer.ok) {
        engine::Log::Error(answer.error);
    } else {
        response = ConfigResponse::Parse(answer.body);
        if (!response) engine::Log::Error("Failed to parse json.");
    }
    if (onResponse) onResponse(response);
}

void AdsServerConfig::ApplyServerConfig(const ConfigResponse& response) {
    const std::string_view appVersion = engine::AppInfo::Version();
    if (response.status != 1) {
        VeltoAds::activeOnServer = true;
        return;
    }
    if (response.version != appVersion) {
        engine::Log::Info("[VeltoAds] Unlock ads for this version ", appVersion);
        SaveVersionAsChecked(appVersion);
    } else if (response.ads_enabled == SERVER_CONFIG_ENABLE_ADS) {
        engine::Log::Info("[VeltoAds] Unlock ads for version ", appVersion);
        SaveVersionAsChecked(appVersion);
    } else {
        engine::Log::Info("[VeltoAds] Disable ads for version ", appVersion);
        VeltoAds::activeOnServer = false;
    }
}

void AdsServerConfig::SaveVersionAsChecked(std::string_view version) {
    engine::Prefs::SetString(PREFS_ADS_CHECKED_VERSION, version);
    engine::Prefs::Save();
}

void AdsServerConfig::DeleteCheckedVersion() {
    engine::Prefs::DeleteKey(PREFS_ADS_CHECKED_VERSION);
    engine::Prefs::Save();
}

} // namespace Velto::Mob::Internal::Ads
