#pragma once
// spinbrawl balance [--levels A-B] [--out DIR] [--jobs N] [--time-limit S]: the bot plays the
// levels headless in child processes of this same program, side by side, and the report of every
// level goes into DIR as balance.csv, two SVG plots and index.html (see BalanceReport).
//
// Where each level's progress comes from: the bot's coins and upgrades depend on how it played
// every level before (knock-downs, chests, the reward game), so they cannot be known without
// playing those levels. The range is split into one contiguous block per process instead, and
// each block starts from fresh progress at its first level (no coins, attack and defence 1), its
// later levels on what the bot earned and bought within the block. This costs fidelity at the
// start of each later block, where a bot that played from level 1 would hold more upgrades: the
// report shows the upgrade levels every level was started with, so a reader sees where a block
// begins. --jobs 1 plays the whole range on one progress, exactly as the bot's own run does, and
// --start-from FILE (an earlier report's balance.csv, such as one made with --jobs 1) starts each
// block's first level from the progress that report recorded for it (`--start-progress` of the
// bot's run), which gives the sequential run's starts back at the parallel run's speed.
//
// A process that crashes, writes something that is not a level's result, or takes longer than
// its time limit (it is then killed) costs only its own levels that were not reported yet: they
// are marked "error" with the reason, the other processes go on, and the exit status is 1.
#include <iosfwd>

struct CommandLineOptions;

namespace BalanceCommand {

/// What the page says about where each level's starting progress comes from.
constexpr const char* STARTING_PROGRESS_NOTE =
    "Each process plays one contiguous block of levels, starting at the block's first level from fresh "
    "progress (no coins, attack and defence at 1); its later levels run on what the bot earned and bought "
    "within the block. The start columns show the upgrade levels each level began with. With --jobs 1 the "
    "whole range is played on one progress.";

/// What it says when --start-from named an earlier report (its path follows).
constexpr const char* STARTED_FROM_NOTE =
    "Each process plays one contiguous block of levels; the first level of each block starts from the "
    "progress (coins, attack and defence levels) recorded for it in the earlier report ";

int Run(const CommandLineOptions& options, std::ostream& out, std::ostream& err);

} // namespace BalanceCommand
