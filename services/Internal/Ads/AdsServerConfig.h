#pragma once
// The server switch: once per app version the services ask the configuration server whether ads
// are on for that version. The server can switch ads off only for the version it names; an
// answer about any other version clears this version for good. Every failure (no server, a slow
// one, an error status, junk) leaves ads on and nothing stored, so the next launch asks again.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/routine/Routine.h"
#include "services/Internal/Ads/ConfigResponse.h"

namespace Velto::Mob::Internal::Ads {

class AdsServerConfig {
public:
    static constexpr std::string_view PREFS_ADS_CHECKED_VERSION = "VeltoMob_AdsCheckedVersion";
    static constexpr std::string_view ADS_CHECKED_VERSION_EMPTY = "0";
    static constexpr int SERVER_CONFIG_ENABLE_ADS = 1;
    static constexpr std::string_view REQUEST_PATH = "/api/app/getConfig";
    /// Seconds of real time a request may take in all before start-up goes on without its answer.
    static constexpr double DEFAULT_TIMEOUT_SECONDS = 3.0;
    static constexpr std::string_view NO_ADDRESS_ERROR = "no configuration server address is set";

    /// Whether this app version still needs the server's word.
    static bool ShouldCheckServerConfig();
    /// Asks the server (a routine for the services' component to run); onResponse is called
    /// once, with the answer or with none when the request failed or the answer was junk. An
    /// abandoned routine abandons its request.
    static engine::Routine CheckServerConfig(std::function<void(std::optional<ConfigResponse>)> onResponse);
    /// Applies an answer to the ads switch and the stored checked version.
    static void ApplyServerConfig(const ConfigResponse& response);
    static void SaveVersionAsChecked(std::string_view version);
    static void DeleteCheckedVersion();

    /// The server's base address ("http://host:port" with an optional path), a setting; the
    /// request appends the path. Empty (the start) fails every check at once.
    static void SetServerAddress(std::string address) { s_serverAddress = std::move(address); }
    static const std::string& ServerAddress() { return s_serverAddress; }
    static void SetTimeoutSeconds(double seconds) { s_timeoutSeconds = seconds; }
    static double TimeoutSeconds() { return s_timeoutSeconds; }
    /// The whole request: address + path + "?app=" + the app identifier, unescaped.
    static std::string RequestUrl();
    /// Why address cannot serve as the server's base address, or empty when it can: it must be
    /// http:// or https://, a host name or IP address (IPv6 in brackets), an optional port from 1
    /// to 65535 and an optional path, with no user, query, fragment, space or control character.
    static std::string CheckServerAddress(std::string_view address);

    /// Back to a fresh process: no address, the default time limit.
    static void Reset();

private:
    static inline std::string s_serverAddress;
    static inline double s_timeoutSeconds = DEFAULT_TIMEOUT_SECONDS;
};

} // namespace Velto::Mob::Internal::Ads
