#pragma once
// The part of a level (re)start that runs under the level's seed: the generator's state is
// saved, the generator is seeded with the level number, the previous level is cleared and the
// new one built, and the state is put back. Everything in between draws from a sequence fixed by
// the level number, so a build depends only on the level and the check point it starts from;
// the rest of the game goes on drawing from where it was. The game controller's RestartLevel and
// the level dump both build levels through here.
struct EnvironmentConfig;
class EnemyManager;
class RegionManager;

class LevelBuild {
public:
    struct Request {
        int level = 1;
        int tier = 0;
        int checkPointCellIndex = 0; ///< the restart cell; cells before it are hidden and cleared
        bool useCheckPoints = true;
        bool showEntrance = false;   ///< a fresh entry into the level: the entrance gate slides away
    };

    static void Run(EnemyManager& enemyManager, RegionManager& regionManager, const EnvironmentConfig& environment,
                    const Request& request);
};
