/*
 * Plays a range of levels in several child processes of this same program and merges their results
 * into one report. Run checks the output directory and any earlier report, splits the range into
 * blocks and starts a child for each. WaitForAll polls until no child is running, then CollectRows
 * turns each block's report file into rows. A Block carries the state between these steps, and its
 * failure text becomes the reason on rows of levels without a result. Blocks are handled in level
 * order, so the rows come out sorted.
 */
#include "app/BalanceCommand.h"

#include "app/BalanceReport.h"
#include "app/ScratchDirectory.h"
#include "app/CommandLine.h"
#include "app/InterruptWatch.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Json.h"
#include "storage/PlayerData.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// POSIX leaves this declaration to the program; the list ends with a null pointer.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

/// One child process and the levels it plays.
struct Block {
    int index = 0; ///< 1 and up
    int firstLevel = 0;
    int lastLevel = 0;
    fs::path directory;
    pid_t pid = -1;
    // True from a successful spawn until the child is reaped or can no longer be waited for. The
    // pid may be signalled only while this holds, because the system can give a reaped pid to
    // another process.
    bool running = false;
    // Covers the whole block, so a slow level may use the time that quick ones left over.
    Clock::time_point deadline;
    /// Why the process's levels after its last good line have no result; empty when it ended well.
    std::string failure;

    // The three paths build on directory, which must be set before Start.
    fs::path DataDirectory() const { return directory / "data"; }
    fs::path ReportPath() const { return directory / "report.jsonl"; }
    fs::path ErrorPath() const { return directory / "stderr"; }
};

/// The range in `jobs` contiguous blocks whose sizes differ by at most one level.
std::vector<Block> SplitIntoBlocks(int first, int last, int jobs) {
    const int count = last - first + 1;
    // Never more blocks than levels, so none is empty. The range must hold at least one level, or
    // the clamp's bounds would be reversed.
    jobs = std::clamp(jobs, 1, count);
    std::vector<Block> blocks;
    int next = first;
    for (int i = 0; i < jobs; ++i) {
        // The first count % jobs blocks take one extra level. Levels 1 to 10 in 4 jobs give sizes
        // 3, 3, 2, 2, that is 1-3, 4-6, 7-8 and 9-10.
        const int size = count / jobs + (i < count % jobs ? 1 : 0);
        Block block;
        block.index = i + 1;
        block.firstLevel = next;
        block.lastLevel = next + size - 1;
        next += size;
        blocks.push_back(block);
    }
    return blocks;
}

std::string ReadWhole(const fs::path& path) {
    // A file that cannot be opened reads as empty text, so a child that never wrote its report
    // simply has no lines.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

/// The last non-empty line of text, cut to a readable length.
std::string LastLine(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    std::string last;
    while (std::getline(lines, line))
        if (!line.empty()) last = line;
    constexpr std::size_t MOST = 160;
    if (last.size() > MOST) last = last.substr(0, MOST) + "...";
    return last;
}

/// This program's environment for a child: the data directory comes from its --data-dir, and
/// no sound device is opened by a dozen processes at once.
std::vector<std::string> ChildEnvironment() {
    std::vector<std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view variable = *entry;
        // The inherited values are dropped rather than overridden, since a second entry of the
        // same name would leave it open which one the child reads.
        if (variable.starts_with("SPINBRAWL_DATA_DIR=") || variable.starts_with("SPINBRAWL_AUDIO=")) continue;
        variables.emplace_back(variable);
    }
    variables.emplace_back("SPINBRAWL_AUDIO=null");
    return variables;
}

using Starts = std::map<int, CommandLineOptions::BotStart>;

/// The whole of text as a whole number from low to high, or nothing.
std::optional<int> Whole(const std::string& text, long long low, long long high) {
    // The first character is checked because stoll would also accept leading spaces and a plus
    // sign. Twelve characters always fit a long long; a lone minus sign still throws and is caught
    // below.
    if (text.empty() || text.size() > 12 || !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-'))
        return std::nullopt;
    std::size_t used = 0;
    long long value = 0;
    try {
        value = std::stoll(text, &used);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    // used falls short when something follows the digits, so "12x" is refused instead of being
    // read as 12. The range must lie within int for the cast that follows.
    if (used != text.size() || value < low || value > high) return std::nullopt;
    return static_cast<int>(value);
}

/// The progress each level of an earlier report was started with, read from its balance.csv.
/// The whole file must be such a report: a line that is not is an error naming it, and nothing
/// is played. Levels whose process failed there have no known start and are left out.
bool ReadStarts(const fs::path& path, Starts& starts, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the earlier report '" + path.string() + "'";
        return false;
    }
    // A report without rows is just the header line, so the check follows whatever the writer
    // produces.
    const std::string header = BalanceReport::Csv({});
    std::string line;
    int number = 0;
    std::vector<std::string> fields;
    while (std::getline(in, line)) {
        ++number;
        const std::string where = "the earlier report '" + path.string() + "' line " + std::to_string(number);
        if (number == 1) {
            if (line + "\n" != header) {
                error = where + " is not the header of a balance.csv";
                return false;
            }
            continue;
        }
        if (!BalanceReport::SplitCsvLine(line, fields) || fields.size() != 13) {
            error = where + " is not a row of 13 fields";
            return false;
        }
        // This check comes before error rows are skipped, so those must hold numbers in range too.
        // An upgrade level of 0 therefore passes here and is refused further down only for a level
        // that was played.
        const std::optional<int> level = Whole(fields[0], 1, PlayerData::MAX_LEVEL_NUMBER);
        const std::optional<int> coins = Whole(fields[9], 0, PlayerData::MAX_COINS);
        const std::optional<int> attack = Whole(fields[10], 0, PlayerData::MAX_UPGRADE_LEVEL);
        const std::optional<int> defense = Whole(fields[11], 0, PlayerData::MAX_UPGRADE_LEVEL);
        if (!level || !coins || !attack || !defense) {
            error = where + " has a level, coins or upgrade level out of its range";
            return false;
        }
        if (fields[1] == "error") continue;
        if (*attack < 1 || *defense < 1) {
            error = where + " has an upgrade level below 1 for a level that was played";
            return false;
        }
        // A level listed twice keeps its later row.
        starts[*level] = CommandLineOptions::BotStart{*coins, *attack, *defense};
    }
    // An empty file never reaches the header check in the loop. A file with only the header is
    // accepted and gives no starts.
    if (number == 0) {
        error = "the earlier report '" + path.string() + "' is empty";
        return false;
    }
    return true;
}

/// Starts the block's child without a shell: the arguments go to it as they are.
bool Start(Block& block, const std::string& program, std::vector<std::string>& environment, double secondsPerLevel,
           const Starts& starts) {
    std::error_code ec;
    // This also makes the block's own directory, where the child's stderr file is opened during
    // the spawn, so it has to come first.
    fs::create_directories(block.DataDirectory(), ec);
    if (ec) {
        block.failure = "could not make its data directory: " + ec.message();
        return false;
    }
    std::vector<std::string> arguments = {program,
                                          "--data-dir",
                                          block.DataDirectory().string(),
                                          "--headless",
                                          "--bot",
                                          "--levels",
                                          std::to_string(block.firstLevel) + "-" + std::to_string(block.lastLevel),
                                          "--report",
                                          block.ReportPath().string()};
    // Only the block's first level is looked up; one missing from the earlier report leaves the
    // option out.
    if (const auto start = starts.find(block.firstLevel); start != starts.end()) {
        arguments.push_back("--start-progress");
        arguments.push_back(std::to_string(start->second.coins) + ":" + std::to_string(start->second.attackLevel) + ":" +
                            std::to_string(start->second.defenseLevel));
    }
    // argv and envp point into the strings of arguments and environment, so neither vector may
    // change before the spawn. Both lists must end with a null pointer.
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& variable : environment) envp.push_back(variable.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // These run in the child before the program starts: no input, standard output discarded, and
    // standard error kept in a file for DescribeEnd to quote.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const std::string errorPath = block.ErrorPath().string();
    posix_spawn_file_actions_addopen(&actions, 2, errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int spawned = posix_spawn(&block.pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself, so errno is not consulted.
    if (spawned != 0) {
        block.failure = std::string("could not be started: ") + std::strerror(spawned);
        return false;
    }
    block.running = true;
    // The time allowed grows with the block: 3 levels at 60 seconds each give 180 seconds. The cap
    // of 1e9 seconds keeps the conversion to the clock's ticks from overflowing when the limit is
    // huge.
    const double seconds = secondsPerLevel * (block.lastLevel - block.firstLevel + 1);
    block.deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                        std::chrono::duration<double>(std::min(seconds, 1e9)));
    return true;
}

/// What the way the process ended says, or empty for a clean exit.
std::string DescribeEnd(int status, const Block& block) {
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return "";
    if (WIFSIGNALED(status))
        return "its process died of signal " + std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) + ")";
    std::string text = "its process exited with status " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    // The last line the child wrote to standard error usually says the most, so it is added when
    // there is one.
    if (const std::string said = LastLine(ReadWhole(block.ErrorPath())); !said.empty()) text += ": " + said;
    return text;
}

/// Waits for every running child, killing those past their deadline, and sending the rest a
/// polite stop when this process is interrupted.
void WaitForAll(std::vector<Block>& blocks, double secondsPerLevel) {
    // Set once the stop has been sent, so each child gets SIGTERM at most once.
    bool forwarded = false;
    for (;;) {
        bool anyRunning = false;
        for (Block& block : blocks) {
            if (!block.running) continue;
            int status = 0;
            // WNOHANG makes this return 0 at once while the child still runs, so one slow child
            // does not hold up the checks on the others.
            const pid_t done = waitpid(block.pid, &status, WNOHANG);
            if (done == block.pid) {
                block.running = false;
                // A failure already set, such as the interruption below, is the real cause and is
                // not replaced by the way the process ended.
                if (block.failure.empty()) block.failure = DescribeEnd(status, block);
                continue;
            }
            if (done < 0 && errno != EINTR) {
                block.running = false;
                block.failure = std::string("its process could not be waited for: ") + std::strerror(errno);
                continue;
            }
            if (Clock::now() >= block.deadline) {
                // SIGKILL cannot be caught, so the blocking wait that follows is short. It reaps
                // the child and starts again when a signal breaks it off.
                kill(block.pid, SIGKILL);
                while (waitpid(block.pid, &status, 0) < 0 && errno == EINTR) {
                }
                block.running = false;
                std::ostringstream text;
                text << "its process took more than " << secondsPerLevel * (block.lastLevel - block.firstLevel + 1)
                     << " real seconds and was stopped";
                block.failure = text.str();
                continue;
            }
            anyRunning = true;
        }
        if (!anyRunning) return;
        // The loop goes on after the stop is sent: children may still finish in their own way, but
        // their deadlines keep counting.
        if (InterruptWatch::Interrupted() && !forwarded) {
            forwarded = true;
            for (Block& block : blocks)
                if (block.running) {
                    kill(block.pid, SIGTERM);
                    // Set before the child ends. It only reaches levels missing from the report;
                    // those already written keep their results.
                    block.failure = "the report was interrupted";
                }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
}

/// A member that must be a whole number of at least 0.
bool Count(const engine::Json& line, const char* name, int& value) {
    const auto member = line.find(name);
    // The type is tested before the value is read. The upper limit lies below the largest int, so
    // the conversion at the end cannot overflow; value is left alone on failure.
    if (member == line.end() || !member->is_number_integer() || member->get<long long>() < 0 ||
        member->get<long long>() > 2000000000)
        return false;
    value = member->get<int>();
    return true;
}

/// The level's row from one line of a child's report, or nothing when the line is not the
/// result of that level.
std::optional<BalanceLevel> ParseLine(const std::string& text, int expectedLevel) {
    std::optional<engine::Json> line = engine::ParseJson(text);
    if (!line || !line->is_object()) return std::nullopt;
    BalanceLevel level;
    const auto result = line->find("result");
    const auto seconds = line->find("gameSeconds");
    // The level must be the expected one, so a skipped, repeated or misplaced line is refused. The
    // negated comparison turns away NaN as well as negative times.
    if (!Count(*line, "level", level.level) || level.level != expectedLevel || result == line->end() ||
        !result->is_string() || seconds == line->end() || !seconds->is_number() || !(seconds->get<double>() >= 0.0))
        return std::nullopt;
    level.result = result->get<std::string>();
    // "error" is not accepted from a child; that result is kept for the rows CollectRows makes
    // itself.
    if (level.result != "won" && level.result != "failed" && level.result != "timeout") return std::nullopt;
    level.gameSeconds = seconds->get<double>();
    // Each of these members is required, so a row is either complete or not used.
    if (!Count(*line, "knockDowns", level.knockDowns) || !Count(*line, "revives", level.revives) ||
        !Count(*line, "coins", level.coinsEarned) || !Count(*line, "enemiesDefeated", level.enemiesDefeated) ||
        !Count(*line, "totalEnemies", level.totalEnemies) || !Count(*line, "startCoins", level.startCoins) ||
        !Count(*line, "startAttackLevel", level.startAttackLevel) ||
        !Count(*line, "startDefenseLevel", level.startDefenseLevel))
        return std::nullopt;
    return level;
}

/// The block's rows: those its report holds in order, then an error row for each level after.
void CollectRows(const Block& block, std::vector<BalanceLevel>& rows) {
    std::istringstream report(ReadWhole(block.ReportPath()));
    std::string text;
    std::string failure = block.failure;
    int next = block.firstLevel;
    // next moves on only after a good line, so it is always the first level still without a row.
    // For block 4-6 with one good line followed by a broken one, level 4 keeps its result and
    // levels 5 and 6 become error rows.
    while (next <= block.lastLevel && std::getline(report, text)) {
        if (std::optional<BalanceLevel> row = ParseLine(text, next)) {
            row->block = block.index;
            rows.push_back(*row);
            ++next;
            continue;
        }
        // After a crash a cut-off last line is the crash's doing; otherwise the report went wrong.
        if (failure.empty()) {
            const std::string shown = text.size() > 60 ? text.substr(0, 60) + "..." : text;
            failure = "its process wrote something that is not the level's result: '" + shown + "'";
        }
        // Nothing after a bad line is read, even if later lines would parse.
        break;
    }
    // Covers a child that ended cleanly but wrote fewer lines than it had levels.
    if (next <= block.lastLevel && failure.empty()) failure = "its process ended without reporting the level";
    for (; next <= block.lastLevel; ++next) {
        BalanceLevel row;
        row.level = next;
        row.result = "error";
        row.reason = failure;
        row.block = block.index;
        rows.push_back(row);
    }
}

std::string ThisProgram() {
    std::error_code ec;
    // Linux keeps a link to the running executable here, which works however the program was
    // called. If it cannot be read, the link itself is used as the path.
    const fs::path path = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string("/proc/self/exe") : path.string();
}

} // namespace

// Returns 0 only when each level has a result and all report files were written. A level that was
// played and lost does not make the command fail.
int BalanceCommand::Run(const CommandLineOptions& options, std::ostream& out, std::ostream& err) {
    const fs::path outDirectory = options.balanceOut;
    // Before any level is played: a report that cannot be written would waste the whole run.
    std::error_code ec;
    fs::create_directories(outDirectory, ec);
    if (ec || !fs::is_directory(outDirectory, ec)) {
        err << "spinbrawl: cannot write the balance report into '" << outDirectory.string() << "'"
            << (ec ? ": " + ec.message() : std::string(": not a directory")) << "\n";
        return 1;
    }
    std::string error;
    Starts starts;
    // A bad earlier report ends the command here, before any child is started.
    if (options.balanceStartFrom && !ReadStarts(*options.balanceStartFrom, starts, error)) {
        err << "spinbrawl: " << error << "\n";
        return 1;
    }
    // The children's data directories and reports.
    std::optional<ScratchDirectory> scratch(std::in_place, "spinbrawl-balance");
    if (scratch->Path().empty()) {
        err << "spinbrawl: " << scratch->Error() << "\n";
        return 1;
    }
    const int levelCount = options.botLastLevel - options.botFirstLevel + 1;
    // hardware_concurrency may return 0 when the count is unknown, so at least one core is
    // assumed.
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::vector<Block> blocks =
        SplitIntoBlocks(options.botFirstLevel, options.botLastLevel, std::min(options.balanceJobs.value_or(cores), levelCount));
    const std::string program = ThisProgram();
    std::vector<std::string> environment = ChildEnvironment();
    {
        // The watch spans both starting and waiting, so WaitForAll can also see an interrupt that
        // arrived while children were being started.
        const InterruptWatch watch;
        for (Block& block : blocks) {
            block.directory = scratch->Path() / ("block-" + std::to_string(block.index));
            // The result can be ignored: a block that did not start has its failure set and is not
            // running, so WaitForAll passes over it and CollectRows gives its levels error rows.
            Start(block, program, environment, options.balanceTimeLimit, starts);
        }
        WaitForAll(blocks, options.balanceTimeLimit);
    }

    std::vector<BalanceLevel> rows;
    rows.reserve(static_cast<std::size_t>(levelCount));
    for (const Block& block : blocks) CollectRows(block, rows);
    // Ends the scratch directory only now, because CollectRows reads the reports from it. The
    // reasons taken from stderr files are already copied into the rows.
    scratch.reset();

    int won = 0;
    int failed = 0;
    for (const BalanceLevel& row : rows) {
        won += row.Won() ? 1 : 0;
        // Counts levels without a result, not lost ones, which have the result "failed".
        if (row.result == "error") {
            ++failed;
            err << "balance: level " << row.level << " has no result: " << row.reason << "\n";
        }
    }
    const std::pair<const char*, std::string> files[] = {
        {"balance.csv", BalanceReport::Csv(rows)},
        {"win-rate-time.svg", BalanceReport::WinRateAndTimePlot(rows)},
        {"coins-upgrades.svg", BalanceReport::CoinsAgainstUpgradesPlot(rows)},
        {"index.html", BalanceReport::IndexHtml(rows, options.balanceStartFrom ? STARTED_FROM_NOTE + *options.balanceStartFrom + "."
                                                                               : std::string(STARTING_PROGRESS_NOTE))},
    };
    bool written = true;
    for (const auto& [name, bytes] : files) {
        // One file that cannot be written does not stop the rest; each failure is printed and the
        // exit status remembers it.
        if (!engine::AtomicFile::Write(outDirectory / name, bytes, error, engine::AtomicFile::Readers::Anyone)) {
            err << "spinbrawl: " << error << "\n";
            written = false;
        }
    }
    out << "balance: " << won << "/" << rows.size() << " levels won in " << blocks.size()
        << (blocks.size() == 1 ? " process" : " processes");
    if (failed > 0) out << ", " << failed << " without a result";
    out << "; report in " << (outDirectory / "index.html").string() << "\n";
    return written && failed == 0 ? 0 : 1;
}
