/*
 * Plays the bot's whole headless run and turns it into a report and an exit code. The checks that
 * can refuse the run come first, then the stored progress is opened and, unless it is to be kept,
 * reset, and a session is stepped frame by frame until its levels are done or an interrupt
 * arrives. Each finished level is flushed to the report at once, so a run killed midway keeps the
 * lines before it.
 */
#include "app/BotRun.h"

#include <fstream>
#include <ostream>

#include "app/BotSession.h"
#include "app/BotTestFault.h"
#include "app/CommandLine.h"
#include "app/InterruptWatch.h"
#include "app/ProgressStore.h"
#include "app/ReplayRecorder.h"
#include "engine/runtime/Runtime.h"
#include "storage/PlayerData.h"

int BotRun::Run(const CommandLineOptions& options, std::ostream& out, std::ostream& err) {
    std::string faultError;
    // Read before the report file is opened, so a malformed value ends the run without truncating
    // an earlier report.
    const std::optional<BotTestFault::Fault> fault = BotTestFault::FromEnvironment(faultError);
    if (!faultError.empty()) {
        err << "spinbrawl: " << faultError << "\n";
        return 1;
    }
    std::ofstream file;
    if (options.reportPath) {
        file.open(*options.reportPath, std::ios::out | std::ios::trunc);
        if (!file) {
            err << "spinbrawl: cannot write the bot report to '" << *options.reportPath << "'\n";
            return 1;
        }
    }
    std::ostream& report = options.reportPath ? static_cast<std::ostream&>(file) : out;
    if (!ProgressStore::Open(options, err)) return 1;
    // Must come before the start values below, which overwrite only three fields of the fresh
    // record.
    if (!options.keepProgress) PlayerData::CreateDefaultData();
    if (options.botStart) {
        PlayerData& record = PlayerData::Instance();
        record.coins = options.botStart->coins;
        record.attackLevel = options.botStart->attackLevel;
        record.defenseLevel = options.botStart->defenseLevel;
    }

    BotSession::Settings settings;
    settings.firstLevel = options.botFirstLevel;
    settings.lastLevel = options.botLastLevel;
    settings.maxSeconds = options.botMaxSeconds;
    int won = 0;
    int played = 0;
    bool saved = false;
    bool recorded = true;
    {
        // This block ends the session before the totals are printed, so the save and the win
        // counts have to be taken inside it.
        const InterruptWatch watch;
        // --record: the one level's attempt as it reaches the game, made before the session starts.
        std::optional<ReplayRecorder> recorder;
        if (options.recordPath) recorder.emplace(*options.recordPath, ReplayStart::Bot, settings.firstLevel);
        BotSession session(settings);
        if (recorder) recorder->Attach(*engine::Runtime::Current());
        while (!session.Finished() && !InterruptWatch::Interrupted()) {
            std::optional<BotLevelResult> line = session.Step();
            if (recorder) recorder->AfterFrame();
            if (line) {
                const bool garbage = BotTestFault::Strike(fault, line->level);
                report << (garbage ? std::string("level ") + std::to_string(line->level) + " {not json" : line->ToJsonLine())
                       << std::endl;
                if (!line->leftBehind.empty())
                    err << "bot: level " << line->level << " " << line->result << " with " << line->leftBehind << "\n";
            }
        }
        saved = ProgressStore::SaveAndReport(err);
        won = session.LevelsWon();
        played = session.LevelsPlayed();
        if (recorder) recorded = recorder->Finish(out, err);
    }
    report << "bot: " << won << "/" << played << " levels won" << std::endl;
    if (options.reportPath) {
        out << "bot: " << won << "/" << played << " levels won (report in " << *options.reportPath << ")\n";
        // A stream's failure state sticks, so this one test after the last flush covers every line
        // written before it.
        if (!file) {
            err << "spinbrawl: the bot report '" << *options.reportPath << "' could not be written whole\n";
            return 1;
        }
    }
    // Lost levels leave the exit code at 0; here only a failed save or recording turns it to 1.
    return saved && recorded ? 0 : 1;
}
