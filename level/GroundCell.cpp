/*
 * Keeps the state of a cell's sides in its wall objects: opening or closing a side switches a wall
 * off or on, and the queries read that back. The region builder sets the enter side first, so that
 * PickOnePathClosed finds it open and cannot send the chain back through it.
 */
#include "level/GroundCell.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "level/GroundCellPathExtensions.h"
#include "util/WeightedListPool.h"

namespace {

constexpr int UP_PATH_WEIGHT = 4;
constexpr int SIDE_PATH_WEIGHT = 1;

} // namespace

engine::GameObject* GroundCell::Wall(GroundCellPath path) const {
    const auto index = static_cast<std::size_t>(path);
    // A side out of range and a wall that was not set both end up as null.
    engine::GameObject* wall = index < paths.size() ? paths[index] : nullptr;
    if (!wall) engine::Log::Error("Ground cell ", cellIndex, " has no wall for side ", index);
    return wall;
}

bool GroundCell::IsPathClosed(GroundCellPath path) const {
    const engine::GameObject* wall = Wall(path);
    return wall && wall->ActiveSelf();
}

// A side without a wall counts as open, so PickOnePathClosed passes it over.
bool GroundCell::IsPathOpen(GroundCellPath path) const {
    return !IsPathClosed(path);
}

void GroundCell::MarkPathOpen(GroundCellPath path) {
    if (engine::GameObject* wall = Wall(path)) wall->SetActive(false);
}

void GroundCell::MarkPathClosed(GroundCellPath path) {
    if (engine::GameObject* wall = Wall(path)) wall->SetActive(true);
}

void GroundCell::SetAsEnterPath(GroundCellPath path) {
    _enterPath = path;
    MarkPathOpen(path);
}

GroundCellPath GroundCell::PickOnePathClosed(GroundCellPath disallowedPath) const {
    WeightedList<GroundCellPath>* candidates = WeightedListPool<GroundCellPath>::Get();
    for (GroundCellPath path : GroundCellPathExtensions::PathsToBuild) {
        // The builder passes the side by which the previous cell was entered. A chain that went
        // right (entered by Left) and then up cannot turn left at once and settle right above an
        // earlier cell.
        if (path == disallowedPath || IsPathOpen(path)) continue;
        candidates->Add(path, path == GroundCellPath::Up ? UP_PATH_WEIGHT : SIDE_PATH_WEIGHT);
    }
    if (candidates->Count() == 0) {
        WeightedListPool<GroundCellPath>::Release(candidates);
        engine::Log::Error("Ground cell ", cellIndex, " has no closed side to leave by");
        return GroundCellPath::Up;
    }
    // The level's layout depends on how many numbers are drawn here, so an extra or missing draw
    // would change the rest of the build.
    candidates->Sort();
    const GroundCellPath picked = candidates->GetNext();
    WeightedListPool<GroundCellPath>::Release(candidates);
    return picked;
}
