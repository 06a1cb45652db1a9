// spinbrawl: the game and its command-line tools. Errors for people are one line on standard
// error; exit status 0 on success, 1 when something failed, 2 when the command line was wrong.
#include "app/BalanceCommand.h"
#include "app/BotRun.h"
#include "app/CommandLine.h"
#include "app/GuardedMain.h"
#include "app/HeadlessRun.h"
#include "app/LevelDumpCommand.h"
#include "app/ProgressCommand.h"
#include "app/ReplayRun.h"
#include "app/ServicesHttp.h"
#include "app/WindowRun.h"
#include "content/VeltoMobSettings.h"
#include "engine/log/Log.h"
#include "engine/platform/AppInfo.h"
#include "services/Internal/VeltoInternetCheck.h"

#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <utility>

namespace {

constexpr int EXIT_FAILED = 1;
constexpr int EXIT_USAGE = 2;

content::DesktopAds DesktopAdsOf(AdsChoice choice) {
    switch (choice) {
    case AdsChoice::None: return content::DesktopAds::None;
    case AdsChoice::Simulated: return content::DesktopAds::Simulated;
    case AdsChoice::Bridge: return content::DesktopAds::Bridge;
    }
    return content::DesktopAds::Simulated;
}

/// How much the game tells on standard error: $SPINBRAWL_LOG names the least level shown. A
/// player sees warnings and errors; the services' running commentary (ads loading, showing,
/// analytics) is information for those who build the game, shown with SPINBRAWL_LOG=info.
/// A developer tool's run shows information by default: its lines are what it is run for.
bool ApplyLogLevel(std::string& error, std::string_view defaultLevel) {
    const char* setting = std::getenv("SPINBRAWL_LOG");
    const std::string_view name = setting != nullptr ? setting : defaultLevel;
    static constexpr std::pair<std::string_view, engine::LogLevel> LEVELS[] = {
        {"debug", engine::LogLevel::Debug}, {"info", engine::LogLevel::Info}, {"warning", engine::LogLevel::Warning},
        {"error", engine::LogLevel::Error}, {"off", engine::LogLevel::Off}};
    for (const auto& [levelName, level] : LEVELS) {
        if (name == levelName) {
            engine::Log::SetLevel(level);
            return true;
        }
    }
    error = "SPINBRAWL_LOG is '" + std::string(name) + "'; use debug, info, warning, error or off";
    return false;
}

int RunSpinbrawl(int argc, char** argv) {
    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    CommandLine::Result parsed = CommandLine::Parse(arguments);
    if (!parsed.error.empty()) {
        std::cerr << "spinbrawl: " << parsed.error << "; " << CommandLine::UsageLine() << "\n";
        return EXIT_USAGE;
    }
    const CommandLineOptions& options = parsed.options;
    if (std::string error; !ApplyLogLevel(error, options.dev ? "info" : "warning")) {
        std::cerr << "spinbrawl: " << error << "\n";
        return EXIT_USAGE;
    }
    Velto::Mob::Internal::VeltoInternetCheck::SetRequiredByCommandLine(options.requireInternet);
    if (options.showHelp) {
        std::cout << CommandLine::Help();
        return 0;
    }
    if (options.showVersion) {
        std::cout << "spinbrawl " << engine::AppInfo::Version() << "\n";
        return 0;
    }
    switch (options.command) {
    case Command::Progress: return ProgressCommand::Run(options, std::cout, std::cerr);
    case Command::Level: return LevelDumpCommand::Run(options, std::cout, std::cerr);
    case Command::Balance: return BalanceCommand::Run(options, std::cout, std::cerr);
    case Command::Play: {
        std::string error;
        const std::string configServer = ServicesHttp::ResolveAddress(options, error);
        if (!error.empty()) {
            std::cerr << "spinbrawl: " << error << "\n";
            return EXIT_USAGE;
        }
        const ServicesHttp http(configServer);
        // The server is asked only when a run names one; the default address, where nothing
        // listens, would cost every start an error line and change nothing.
        bool serverNamed = options.configServer.has_value() || std::getenv(ServicesHttp::ADDRESS_VARIABLE) != nullptr;
        // Recordings are made and played offline: a server's answer would steer the run from outside.
        if (options.recordPath && serverNamed) {
            std::cerr << "spinbrawl: --record plays offline: unset " << ServicesHttp::ADDRESS_VARIABLE << "\n";
            return EXIT_USAGE;
        }
        if (options.replayPath) serverNamed = false;
        content::RegisterVeltoMobSettings(serverNamed, DesktopAdsOf(options.ads));
        if (options.replayPath) return ReplayRun::Run(options, std::cout, std::cerr);
        if (options.headless && options.bot) return BotRun::Run(options, std::cout, std::cerr);
        if (options.headless) return HeadlessRun::Run(options, std::cout, std::cerr);
        return WindowRun::Run(options, std::cout, std::cerr);
    }
    }
    return EXIT_FAILED;
}

} // namespace

int main(int argc, char** argv) {
    return GuardedMain::Run([argc, argv] { return RunSpinbrawl(argc, argv); }, std::cerr);
}
