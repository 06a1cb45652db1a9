/*
 * Picks the configuration server's address and ties the HTTP client to an object's lifetime. The
 * constructor sets the address and time limit before it installs the client, and the destructor
 * installs null in its place.
 */
#include "app/ServicesHttp.h"

#include <cstdlib>
#include <exception>
#include <memory>

#include "app/CommandLine.h"
#include "content/ConfigServerSettings.h"
#include "engine/log/Log.h"
#include "engine/platform/CurlHttpBackend.h"
#include "engine/platform/Http.h"
#include "services/Internal/Ads/AdsServerConfig.h"

using Velto::Mob::Internal::Ads::AdsServerConfig;

std::string ServicesHttp::ResolveAddress(const CommandLineOptions& options, std::string& error) {
    // Cleared first, so a string reused from an earlier call cannot make a good address look
    // refused.
    error.clear();
    if (options.configServer) return *options.configServer;
    if (const char* fromEnvironment = std::getenv(ADDRESS_VARIABLE); fromEnvironment && *fromEnvironment) {
        // An empty result means the address is acceptable; otherwise it is the text that completes
        // the message.
        const std::string problem = AdsServerConfig::CheckServerAddress(fromEnvironment);
        if (!problem.empty()) {
            error = std::string("$") + ADDRESS_VARIABLE + ": configuration server " + problem;
            return "";
        }
        return fromEnvironment;
    }
    return std::string(content::DesktopConfigServer().address);
}

ServicesHttp::ServicesHttp(const std::string& address) {
    AdsServerConfig::SetServerAddress(address);
    AdsServerConfig::SetTimeoutSeconds(content::DesktopConfigServer().timeoutSeconds);
    try {
        engine::Http::Install(std::make_unique<engine::CurlHttpBackend>());
    } catch (const std::exception& e) {
        // Without a client every request fails at once, which start-up takes as "ads on".
        engine::Log::Error(e.what());
    }
}

ServicesHttp::~ServicesHttp() { engine::Http::Install(nullptr); }
