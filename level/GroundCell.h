#pragma once
// One square cell of a level's path. Each side is either open (a passage to the next cell, or
// the way out) or closed by its wall; a side is closed exactly when its wall object is active.
// The template builds all four walls active, so a new cell is closed until the region builder
// opens its enter and exit sides.
#include <array>

#include "engine/scene/Component.h"
#include "level/GroundCellPath.h"
#include "level/GroundCellType.h"

namespace engine {
class GameObject;
}

class GroundCell : public engine::Component {
public:
    /// The wall objects, indexed by GroundCellPath (Up, Down, Left, Right); children of the cell,
    /// set by the template.
    std::array<engine::GameObject*, 4> paths{};
    GroundCellType cellType = GroundCellType::Empty; ///< set by the region builder
    int cellIndex = 0; ///< place in the level's chain; 0 is the start cell

    /// The side through which the chain enters this cell (not set on cell 0).
    GroundCellPath EnterPath() const { return _enterPath; }

    bool IsPathClosed(GroundCellPath path) const;
    bool IsPathOpen(GroundCellPath path) const;
    void MarkPathOpen(GroundCellPath path);
    void MarkPathClosed(GroundCellPath path);
    /// Remembers the side the chain comes in by, and opens it.
    void SetAsEnterPath(GroundCellPath path);

    /// Draws the side the chain leaves by, among the closed sides of Up, Left, Right other than
    /// disallowedPath, with weight 4 for Up and 1 for each other side. Draws one number per unit
    /// of eligible weight plus one (7 with all three eligible, 6 with two). With no eligible side
    /// it logs an error, draws nothing and returns Up; the region builder never asks for that.
    GroundCellPath PickOnePathClosed(GroundCellPath disallowedPath) const;

private:
    /// The wall of that side; null (with an error logged) when the template did not set it.
    engine::GameObject* Wall(GroundCellPath path) const;

    GroundCellPath _enterPath = GroundCellPath::Up;
};
