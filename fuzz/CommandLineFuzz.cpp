// The command line as main hands it over: the input is split at NUL bytes into the arguments after
// the program name and given to CommandLine::Parse. A line it accepts must hold only values the
// runs can take as they are (CommandLineOptions names each range), and a command (progress, level,
// balance) must come with none of the options of play, which it would ignore.
#include "app/CommandLine.h"
#include "services/Internal/Ads/AdsServerConfig.h"
#include "storage/PlayerData.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

bool IsLevel(int level) { return level >= 1 && level <= PlayerData::MAX_LEVEL_NUMBER; }

bool Usable(const CommandLineOptions& o) {
    if (o.command == Command::Level && (!IsLevel(o.level) || o.checkPointCellIndex < 0)) return false;
    if (o.playLevel && !IsLevel(*o.playLevel)) return false;
    if (o.seconds && !(*o.seconds >= 0 && *o.seconds <= 1e9)) return false;
    if (!IsLevel(o.botFirstLevel) || !IsLevel(o.botLastLevel) || o.botFirstLevel > o.botLastLevel) return false;
    if (!(o.botMaxSeconds > 0 && o.botMaxSeconds <= 1e9)) return false;
    if (o.windowWidth < 64 || o.windowWidth > 8192 || o.windowHeight < 64 || o.windowHeight > 8192) return false;
    if (o.configServer && !Velto::Mob::Internal::Ads::AdsServerConfig::CheckServerAddress(*o.configServer).empty())
        return false;
    if (o.dataDirectory && o.dataDirectory->empty()) return false;
    if (o.screenshotPath && (o.screenshotPath->empty() || o.headless)) return false;
    if (o.reportPath && (o.reportPath->empty() || !o.bot)) return false;
    if (o.balanceJobs && (*o.balanceJobs < 1 || *o.balanceJobs > 1024)) return false;
    if (!(o.balanceTimeLimit > 0 && o.balanceTimeLimit <= 1e9) || o.balanceOut.empty()) return false;
    if (o.botStart && (o.botStart->coins < 0 || o.botStart->coins > PlayerData::MAX_COINS ||
                       o.botStart->attackLevel < 1 || o.botStart->attackLevel > PlayerData::MAX_UPGRADE_LEVEL ||
                       o.botStart->defenseLevel < 1 || o.botStart->defenseLevel > PlayerData::MAX_UPGRADE_LEVEL))
        return false;
    // A command does not play: an option of play accepted with one would be ignored unseen. The
    // balance report plays the bot over its own range of levels (--levels, default 1-30).
    if (o.command != Command::Play) {
        const CommandLineOptions d;
        const bool levelsAreItsOwn = o.command == Command::Balance;
        if (o.headless != d.headless || o.playLevel != d.playLevel || o.seconds != d.seconds || o.bot != d.bot ||
            (!levelsAreItsOwn && (o.botFirstLevel != d.botFirstLevel || o.botLastLevel != d.botLastLevel)) ||
            o.botMaxSeconds != d.botMaxSeconds || o.reportPath != d.reportPath || o.keepProgress != d.keepProgress ||
            o.windowWidth != d.windowWidth || o.windowHeight != d.windowHeight || o.screenshotPath != d.screenshotPath ||
            o.screenshotAtKnockDown != d.screenshotAtKnockDown || o.requireInternet != d.requireInternet ||
            o.configServer != d.configServer || o.recordPath != d.recordPath || o.replayPath != d.replayPath ||
            o.botStart.has_value())
            return false;
    }
    // The balance report's own options go with it alone.
    if (o.command != Command::Balance) {
        const CommandLineOptions d;
        if (o.balanceOut != d.balanceOut || o.balanceJobs != d.balanceJobs || o.balanceTimeLimit != d.balanceTimeLimit ||
            o.balanceStartFrom != d.balanceStartFrom)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    std::vector<std::string> arguments;
    std::string argument;
    for (std::size_t i = 0; i < size; ++i) {
        if (bytes[i] == 0) {
            arguments.push_back(std::move(argument));
            argument.clear();
        } else {
            argument.push_back(static_cast<char>(bytes[i]));
        }
    }
    if (size > 0) arguments.push_back(std::move(argument));

    const CommandLine::Result result = CommandLine::Parse(arguments);
    if (result.error.empty() && !Usable(result.options)) std::abort();
    return 0;
}
