/*
 * Decides whether the configuration server must be asked about this app version, asks it, and
 * turns the answer into the ads switch or a stored mark. The order is ShouldCheckServerConfig,
 * then the CheckServerConfig routine, then ApplyServerConfig with the response if there is one.
 * The address and time limit are static settings that must be in place before the routine starts
 * its request. The mark lives in the preferences and outlasts the process, while the switch is
 * VeltoAds::activeOnServer in memory.
 */
#include "services/Internal/Ads/AdsServerConfig.h"

#include <charconv>
#include <memory>

#include "engine/log/Log.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Http.h"
#include "engine/platform/Prefs.h"
#include "services/VeltoAds.h"

namespace Velto::Mob::Internal::Ads {

namespace {

// ASCII only, so an international host name has to be given in its xn-- form.
bool IsHostCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// The dot admits an IPv4 tail, as in ::ffff:1.2.3.4.
bool IsIpv6Character(char c) {
    return (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || (c >= '0' && c <= '9') || c == ':' || c == '.';
}

} // namespace

// The mark is compared as exact text: with 1.2 stored, version 1.2 skips the check and 1.3 asks
// again, as does going back to 1.1.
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

std::string AdsServerConfig::CheckServerAddress(std::string_view address) {
    const std::string bad = "'" + std::string(address) + "' is not an address of the form http://HOST[:PORT][/PATH]";
    std::string_view rest = address;
    if (rest.starts_with("http://")) {
        rest.remove_prefix(7);
    } else if (rest.starts_with("https://")) {
        rest.remove_prefix(8);
    } else {
        return bad;
    }
    // The cast keeps bytes above 0x7f from counting as negative, and so as control characters,
    // where char is signed. A question mark or hash would swallow the path and query that
    // RequestUrl appends.
    for (char c : rest)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f || c == '?' || c == '#' || c == '@' || c == '\\')
            return bad;
    const std::size_t slash = rest.find('/');
    std::string_view authority = rest.substr(0, slash);
    std::string_view port;
    if (authority.starts_with('[')) {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos || close == 1) return bad;
        for (char c : authority.substr(1, close - 1))
            if (!IsIpv6Character(c)) return bad;
        std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after[0] != ':') return bad;
            port = after.substr(1);
            if (port.empty()) return bad;
        }
    } else {
        // The first colon ends the host, so an IPv6 address without brackets fails: fe80::1 gives
        // the host fe80 and the port :1, which is no number.
        const std::size_t colon = authority.find(':');
        const std::string_view host = authority.substr(0, colon);
        if (host.empty()) return bad;
        for (char c : host)
            if (!IsHostCharacter(c)) return bad;
        if (colon != std::string_view::npos) {
            port = authority.substr(colon + 1);
            if (port.empty()) return bad;
        }
    }
    if (!port.empty()) {
        int number = 0;
        const char* end = port.data() + port.size();
        // The whole text must be consumed: 80a stops at the a and is refused. 99999 parses but
        // exceeds 65535, and a number too large for int comes back as an error.
        const auto [stop, error] = std::from_chars(port.data(), end, number);
        if (error != std::errc() || stop != end || number < 1 || number > 65535) return bad;
    }
    return "";
}

engine::Routine AdsServerConfig::CheckServerConfig(std::function<void(std::optional<ConfigResponse>)> onResponse) {
    // Held by the routine's frame: abandoning the routine drops it, which abandons the request.
    std::shared_ptr<engine::HttpRequest> request;
    if (s_serverAddress.empty()) {
        // A request finished by hand, never sent, lets a missing address take the same path as a
        // network failure: logged below, then reported as no response.
        request = std::make_shared<engine::HttpRequest>(RequestUrl());
        engine::HttpResponse failed;
        failed.error = NO_ADDRESS_ERROR;
        request->Finish(std::move(failed));
    } else {
        request = engine::Http::Get(RequestUrl(), s_timeoutSeconds);
    }
    // A frame wait per look rather than a WaitUntil: the condition's captured copy of the
    // request, held in a temporary across the wait, is destroyed twice by this compiler when the
    // routine is stopped while waiting.
    while (!request->IsDone()) co_await engine::WaitForNextFrame{};
    const engine::HttpResponse answer = request->Response();
    // The answer has been copied out, so the request is let go before onResponse runs.
    request.reset();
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
    // A missing status reads as 0 and ends here too. No mark is stored, so the next launch asks
    // again.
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
        // No mark is stored here either, so each launch asks again and the server can switch this
        // version back on later.
        engine::Log::Info("[VeltoAds] Disable ads for version ", appVersion);
        VeltoAds::activeOnServer = false;
    }
}

void AdsServerConfig::SaveVersionAsChecked(std::string_view version) {
    engine::Prefs::SetString(PREFS_ADS_CHECKED_VERSION, version);
    engine::Prefs::Save();
}

// With the key gone, ShouldCheckServerConfig reads its default "0" and asks again.
void AdsServerConfig::DeleteCheckedVersion() {
    engine::Prefs::DeleteKey(PREFS_ADS_CHECKED_VERSION);
    engine::Prefs::Save();
}

// The stored mark and VeltoAds::activeOnServer stay as they are.
void AdsServerConfig::Reset() {
    s_serverAddress.clear();
    s_timeoutSeconds = DEFAULT_TIMEOUT_SECONDS;
}

} // namespace Velto::Mob::Internal::Ads
