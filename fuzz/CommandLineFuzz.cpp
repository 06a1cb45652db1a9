// The command line as main hands it over: the input is split at NUL bytes into the arguments after
// the program name and given to CommandLine::Parse. A line it accepts must hold only values the
// runs can take as they are (CommandLineOptions names each range), and a command (progress, level)
// must come with none of the options of play, which it would ignore.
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
    // A command does not play: an option of play accepted with one would be ignored unseen.
    if (o.command != Command::Play) {
        const CommandLineOptions d;
        if (o.headless != d.headless || o.playLevel != d.playLevel || o.seconds != d.seconds || o.bot != d.bot ||
            o.botFirstLevel != d.botFirstLevel || o.botLastLevel != d.botLastLevel ||
            o.botMaxSeconds != d.botMaxSeconds || o.reportPath != d.reportPath || o.keepProgress != d.keepProgress ||
            o.windowWidth != d.windowWidth || o.windowHeight != d.windowHeight || o.screenshotPath != d.screenshotPath ||
            o.screenshotAtKnockDown != d.screenshotAtKnockDown || o.requireInternet != d.requireInternet ||
            o.configServer != d.configServer)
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
