#pragma once
// The level generator: turns a level number into a walkable chain of ground cells with a start
// point, check points, enemy groups, coin groups and water decoration, and a boss on the last
// cell. It also shows the entrance and exit, shuts the level down to its last cell for the
// reward game, places coins and drops chests (RegionManagerCoins.cpp) and builds the reward game
// (RegionManagerReward.cpp). Prop sets are placed as the build's last step
// (RegionManagerProps.cpp).
//
// Every number the build draws comes from engine::Random, in the order written in the sources:
// the caller seeds the generator with the level number right before BuildRegions and restores it
// afterwards (LevelBuild), so one level number always yields one layout.
#include <array>
#include <memory>
#include <vector>

#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Published.h"
#include "engine/scene/Template.h"
#include "level/GroundCellPath.h"
#include "level/PropSetType.h"
#include "level/SlotOnGroundCell.h"
#include "util/WeightedList.h"

class CheckPointZone;
class Chest;
class EnemyManager;
class GroundCell;
class PropSet;
class Player;
class RewardBallStand;
class RewardTarget;
struct EnvironmentConfig;

namespace engine {
class GameObject;
class Transform;
} // namespace engine
namespace Velto::Pooling {
class AutoPooler;
}

class RegionManager : public engine::Component, public engine::Published<RegionManager> {
public:
    RegionManager();
    ~RegionManager() override;

    /// Check points of a chain of cellCount cells: none below 20 cells, then one more for every
    /// further 10 cells.
    static constexpr int CheckPointCount(int cellCount) {
        return cellCount < MIN_CHECK_POINT_CHAIN ? 0 : (cellCount - MIN_CHECK_POINT_CHAIN) / CHECK_POINT_SPACING + 1;
    }
    /// The cell of check point k (0-based, below CheckPointCount): the chain is cut into
    /// CheckPointCount + 1 even parts, and each check point stands just before the end of one.
    static constexpr int CheckPointCell(int cellCount, int k) {
        return (k + 1) * (cellCount / (CheckPointCount(cellCount) + 1)) - 1;
    }

    // Set by the scene, as an editor would.
    engine::Template groundCellTemplate;  ///< copied once per cell; builds a GroundCell
    float cellSize = 14.0f;               ///< edge length of a cell, world units
    engine::Template startPointTemplate;  ///< CheckPointZone placed on cell 0
    engine::Template checkPointTemplate;  ///< CheckPointZone of a check point cell
    /// Each builds a PropSet; the order is the unlock order among sets of one adjusted level.
    std::vector<engine::Template> propSetTemplates;
    engine::Template remoteButtonTemplate; ///< carries a RemoteButton
    std::vector<engine::Template> rewardTargetTemplates; ///< index = target value - 1
    engine::Template rewardBallStandTemplate;
    engine::Template levelEntranceTemplate; ///< gate that slides away when a level is entered
    engine::Template levelExitTemplate;     ///< carries a LevelExitZone
    engine::Template chestTemplate;
    /// Waves along a closed Down, Left and Right side, in that order.
    std::array<engine::Template, 3> waveTemplates;
    /// The hero, handed over by whoever creates it: the opened exit wall is taken off its fences.
    Player* player = nullptr;

    /// Once per run: lists, slot positions, the slot-count lists (under their own fixed seed, the
    /// generator left as it was) and the chest pool.
    void Init();
    /// Removes everything of the previous build; coins and chests go back to their pools.
    void ClearRegions();
    /// Builds level `level`; cells before checkPointCellIndex are hidden and their enemy groups
    /// created as already defeated, with the same draws as a build from the start.
    void BuildRegions(EnemyManager* enemyManager, const EnvironmentConfig& environment, int level,
                      int checkPointCellIndex, bool useCheckPoints);
    /// The zone on that cell (the start zone for 0), or null when the cell has none.
    CheckPointZone* GetCheckPointAtCellIndex(int index) const;
    /// The entrance gate appears on cell 0's lower edge and slides away.
    void ShowLevelEntrance();
    /// Hides every cell but the last and walls the last one in on all four sides.
    void CloseLastRegion();
    /// The exit slides in beyond the last cell, whose Up wall then opens.
    void ShowLevelExit();
    void OnLevelExitShowComplete();

    /// The chain in order; index = cellIndex. Hidden cells included.
    const std::vector<GroundCell*>& Cells() const { return _cells; }
    /// Every check point zone of the build in cell order, the start zone first when there is one.
    const std::vector<CheckPointZone*>& CheckPointZones() const { return _checkPointZones; }
    engine::Transform* Holder() const { return _holder; }
    engine::Transform* WaterExtras() const { return _waterExtras; }
    engine::GameObject* LevelExit() const { return _levelExit; }

    // Coins and chests (RegionManagerCoins.cpp).
    void CreateCoinGroup(GroundCell* cell, SlotOnGroundCell slot);
    void CreateLinesOfCoins(GroundCell* cell, engine::Vector3 position, bool horizontal);
    /// A grid of xCount by zCount scene coins centred on the cell centre + position slot units.
    void CreateCoins(GroundCell* cell, engine::Vector3 position, int xCount, int zCount);
    void CreateEnemyCoins(engine::Transform* enemy, int coinCount, bool enemyFalls);
    void CreateEnemyCoin(engine::Vector3 position, engine::Vector3 direction);
    /// Coins a chest sprays on level: (level + GameOptions::CHEST_COINS_BASE) times 1 for a
    /// reward chest or 2 for a bonus chest, at most GameOptions::CHEST_MAX_COINS.
    static int ChestCoinCount(int level, bool rewardChest);
    /// Starts the chest's spray of ChestCoinCount coins on a widening spiral round its cell centre.
    void CreateChestCoins(Chest* chest, int level);
    /// The spray of a chest: one coin every stepTime seconds of game time.
    engine::Routine CreateChestCoins(Chest* chest, int coinCount, float stepTime);
    void DropRewardChests(int chestCount);
    void DropBonusChests(int groundCellIndex, int chestCount);
    void DropChests(GroundCell* cell, int chestCount, float z, bool rewardChest);

    // Prop sets (RegionManagerProps.cpp). A template and the design of its PropSet, read from an
    // inactive copy made once: a template is code, so its fields are known only once built.
    struct PropSetTemplate {
        const engine::Template* source = nullptr;
        const PropSet* design = nullptr;
    };
    /// Nothing below PROP_SET_MIN_LEVEL; otherwise 1 to (cells / 2) - 1 attempts, drawn first.
    void PlacePropSets(int level);
    /// The templates unlocked by level; the first one whose adjusted level is exactly level is
    /// kept apart, to be placed first.
    void PrepareForPropSetPlacement(int level);
    void PlaceOnePropSet(int level);
    /// The newly unlocked template once, else one drawn from the unlocked ones (one draw), or
    /// null when none is unlocked.
    const PropSetTemplate* PickPropSetTemplate();
    /// A cell the set may stand on (one draw among the candidates), or null when there is none.
    GroundCell* PickGroundCellForPropSetType(PropSetType propSetType, bool hasRemoteButton);
    /// The sets of this build, in the order they were placed.
    const std::vector<PropSet*>& PropSetsInScene() const { return _propSetsInScene; }
    /// Every template with its design, in propSetTemplates order.
    const std::vector<PropSetTemplate>& PropSetDesigns();

    // The reward game's set-up (RegionManagerReward.cpp). CreateRewardTargets seeds the
    // generator with the level itself and restores it afterwards.
    void CreateRewardTargets(int level);
    void CreateRewardBallStand();
    void ClearRewardTargets();
    void ClearRewardBallStand();
    /// Targets, stand and ball go at once, with no farewell (a rebuild cut the game short).
    void RemoveRewardGame();
    /// Each Calc* refills and returns the matching reused list.
    const std::vector<float>& CalcTargetAngles(int count);
    const std::vector<int>& CalcTargetValues(int count);
    const std::vector<float>& CalcTargetDistances(int count);
    const std::vector<float>& CalcTargetDurations(int count, int level);
    engine::Vector3 CalcRewardBallStandPosition() const;
    RewardTarget* CreateRewardTarget(int coinScale, engine::Vector3 standPosition, float angle, float distance,
                                     float delay, float moveDuration);
    const std::vector<RewardTarget*>& RewardTargets() const { return _rewardTargets; }
    const std::vector<float>& TargetAngles() const { return _targetAngles; }     ///< degrees
    const std::vector<int>& TargetValues() const { return _targetValues; }
    const std::vector<float>& TargetDistances() const { return _targetDistances; } ///< world units
    const std::vector<float>& TargetDurations() const { return _targetDurations; } ///< seconds per swing

private:
    static constexpr int MIN_CHECK_POINT_CHAIN = 20; ///< cells
    static constexpr int CHECK_POINT_SPACING = 10;   ///< cells, MIN_CHECK_POINT_LENGTH

    void BuildCells(int level, int checkPointCellIndex);
    GroundCell* CreateGroundCell(engine::Vector2Int coordinate);
    void CreateStartPoint();
    void PlaceCheckPoints();
    void CreateCheckPoint(GroundCell* cell);
    void PopulateCells(EnemyManager* enemyManager, int level, int checkPointCellIndex);
    void PopulateCell(EnemyManager* enemyManager, GroundCell* cell, int level, bool alreadyDefeated);
    void PopulateBoss(EnemyManager* enemyManager, GroundCell* cell);
    /// The slot's offset from the cell centre, spread at random along its free axes.
    engine::Vector3 PositionForSlot(SlotOnGroundCell slot);
    void PlaceEnvironmentExtras(const EnvironmentConfig& environment);
    void CreateWaveObjects(GroundCell* cell);
    void ProcessLastCellExtras();
    GroundCell* LastCell() const { return _cells.empty() ? nullptr : _cells.back(); }
    /// Destroys the sets of the previous build with their buttons.
    void ClearPropSets();

    engine::Transform* _holder = nullptr;      ///< "Ground", parent of every cell
    std::vector<GroundCell*> _cells;
    engine::Transform* _waterExtras = nullptr; ///< "Water Extras", parent of the waves
    WeightedList<int> _defaultSlotList;        ///< slot count after a cell that held something
    WeightedList<int> _neverZeroSlotList;      ///< slot count after an empty cell
    int _enemySlotCount = 0;
    int _notEnemySlotCount = 0;
    int _previousCellSlotCount = 0;
    std::array<engine::Vector3, 9> _slotBasePositions{}; ///< indexed by SlotOnGroundCell
    std::vector<SlotOnGroundCell> _slotsToUse;
    float _coinPadding = 1.4f;  ///< world units between coins, cellSize / 10
    float _slotSizeUnit = 14.0f / 9.0f; ///< world units per slot unit, cellSize / SLOT_UNITS_ON_CELL
    std::vector<CheckPointZone*> _checkPointZones;
    std::vector<RewardTarget*> _rewardTargets;
    std::vector<float> _targetAngles;
    std::vector<int> _targetValues;
    std::vector<float> _targetDistances;
    std::vector<float> _targetDurations;
    RewardBallStand* _rewardBallStand = nullptr;
    engine::GameObject* _levelExit = nullptr;
    std::vector<PropSetTemplate> _propSetDesigns;
    engine::Ref<engine::GameObject> _propSetDesignHolder; ///< inactive parent of the design copies
    std::vector<const PropSetTemplate*> _availablePropSets;
    const PropSetTemplate* _newlyAvailablePropSet = nullptr;
    std::vector<GroundCell*> _hasEnemyCells;
    std::vector<GroundCell*> _beforeEnemyCells;
    std::vector<PropSet*> _propSetsInScene;
    std::unique_ptr<Velto::Pooling::AutoPooler> _chestPool; ///< published as Chest::chestPool
};
