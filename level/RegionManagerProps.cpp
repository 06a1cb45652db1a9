// The region builder's prop sets: which designs a level has unlocked, which one it shows first,
// and the cells they stand on. Every draw here happens under the level's seed, after the rest of
// the build, in the order written.
#include <cstddef>

#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/GameOptions.h"
#include "level/GroundCell.h"
#include "level/GroundCellType.h"
#include "level/PropSet.h"
#include "level/RegionManager.h"

namespace {
/// Room for the candidate cells of the longest chain, so that builds do not grow the lists.
constexpr std::size_t MOST_CANDIDATE_CELLS = 65;
/// Attempts of the longest chain: (cells / 2) - 1.
constexpr std::size_t MOST_PROP_SETS = 31;
} // namespace

const std::vector<RegionManager::PropSetTemplate>& RegionManager::PropSetDesigns() {
    if (_propSetDesigns.size() == propSetTemplates.size() && _propSetDesignHolder) return _propSetDesigns;
    // Copies under an inactive parent never wake: no bodies, no routines, only their fields.
    if (engine::GameObject* old = _propSetDesignHolder.Get()) engine::Destroy(old);
    engine::GameObject* holder = engine::GameObject::Create("Prop Set Designs");
    holder->SetActive(false);
    _propSetDesignHolder = holder;
    _propSetDesigns.clear();
    _propSetDesigns.reserve(propSetTemplates.size());
    for (const engine::Template& source : propSetTemplates) {
        engine::GameObject* copy = engine::Instantiate(source, holder->transform);
        const PropSet* design = copy->GetComponent<PropSet>();
        if (!design) engine::Log::Error("The prop set template has no PropSet: ", source.name);
        _propSetDesigns.push_back({&source, design});
    }
    _availablePropSets.reserve(_propSetDesigns.size());
    _hasEnemyCells.reserve(MOST_CANDIDATE_CELLS);
    _beforeEnemyCells.reserve(MOST_CANDIDATE_CELLS);
    _propSetsInScene.reserve(MOST_PROP_SETS);
    return _propSetDesigns;
}

void RegionManager::PlacePropSets(int level) {
    if (level < GameOptions::PROP_SET_MIN_LEVEL) return;
    PrepareForPropSetPlacement(level);
    const int attempts = engine::Random::Range(1, static_cast<int>(_cells.size()) / 2);
    for (int i = 0; i < attempts; ++i) PlaceOnePropSet(level);
}

void RegionManager::PrepareForPropSetPlacement(int level) {
    _availablePropSets.clear();
    _newlyAvailablePropSet = nullptr;
    for (const PropSetTemplate& entry : PropSetDesigns()) {
        if (!entry.design) continue;
        const int adjusted = entry.design->AdjustedLevel();
        if (adjusted == level && !_newlyAvailablePropSet)
            _newlyAvailablePropSet = &entry;
        else if (adjusted <= level)
            _availablePropSets.push_back(&entry);
    }
}

const RegionManager::PropSetTemplate* RegionManager::PickPropSetTemplate() {
    if (_newlyAvailablePropSet) {
        const PropSetTemplate* first = _newlyAvailablePropSet;
        _newlyAvailablePropSet = nullptr;
        return first;
    }
    if (_availablePropSets.empty()) return nullptr;
    const int index = engine::Random::Range(0, static_cast<int>(_availablePropSets.size()));
    return _availablePropSets[static_cast<std::size_t>(index)];
}

GroundCell* RegionManager::PickGroundCellForPropSetType(PropSetType propSetType, bool hasRemoteButton) {
    std::vector<GroundCell*>& candidates = propSetType == PropSetType::BeforeEnemy ? _beforeEnemyCells : _hasEnemyCells;
    candidates.clear();
    for (std::size_t i = 0; i < _cells.size(); ++i) {
        GroundCell* cell = _cells[i];
        if (propSetType == PropSetType::BeforeEnemy) {
            // The chain must run straight up from this cell into the enemy cell.
            const bool beforeEnemies = i + 1 < _cells.size() && _cells[i + 1]->cellType == GroundCellType::HasEnemies;
            if (beforeEnemies && cell->cellType == GroundCellType::Empty && cell->IsPathOpen(GroundCellPath::Up))
                candidates.push_back(cell);
        } else if (cell->cellType == GroundCellType::HasEnemies) {
            // A button needs the empty cell before the set.
            if (!hasRemoteButton || (i > 0 && _cells[i - 1]->cellType == GroundCellType::Empty))
                candidates.push_back(cell);
        }
    }
    if (candidates.empty()) return nullptr;
    return candidates[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
}

void RegionManager::PlaceOnePropSet(int) {
    const PropSetTemplate* picked = PickPropSetTemplate();
    if (!picked) return;
    GroundCell* cell = PickGroundCellForPropSetType(picked->design->propSetType, picked->design->remoteResponding);
    if (!cell) return;
    cell->cellType = GroundCellType::Reserved;
    engine::GameObject* copy = engine::Instantiate(*picked->source);
    auto* set = copy->GetComponent<PropSet>();
    set->PutOnCell(cell);
    if (set->NeedsSetup()) set->Setup(remoteButtonTemplate, _cells[static_cast<std::size_t>(cell->cellIndex - 1)]);
    // A cell hidden before the restart point has no ground to stand on: its set is hidden with it.
    if (!cell->gameObject->ActiveSelf()) copy->SetActive(false);
    _propSetsInScene.push_back(set);
}

void RegionManager::ClearPropSets() {
    // Out of the physics world at once: until the end of the frame a destroyed set's props would
    // still touch what the next build puts in their place (a barrel meeting a new enemy goes off).
    for (PropSet* set : _propSetsInScene) {
        set->gameObject->SetActive(false);
        engine::Destroy(set->gameObject);
    }
    _propSetsInScene.clear();
}
