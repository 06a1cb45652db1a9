#pragma once
// Direction helpers for the sides of a ground cell: opposites, grid steps and world directions.
#include <array>

#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "level/GroundCellPath.h"

class GroundCellPathExtensions {
public:
    static constexpr std::array<GroundCellPath, 4> AllPaths{GroundCellPath::Up, GroundCellPath::Down,
                                                            GroundCellPath::Left, GroundCellPath::Right};
    /// The sides a chain may leave a cell by, in draw order; a level never runs downward.
    static constexpr std::array<GroundCellPath, 3> PathsToBuild{GroundCellPath::Up, GroundCellPath::Left,
                                                                GroundCellPath::Right};

    /// The opposite side: Up and Down, Left and Right.
    static constexpr GroundCellPath Reversed(GroundCellPath path) {
        return AllPaths[static_cast<std::size_t>(Index(path) ^ 1)];
    }
    /// One grid step through that side (grid y is world z).
    static constexpr engine::Vector2Int ToVector2Int(GroundCellPath path) {
        return _correspondingVector2Ints[static_cast<std::size_t>(Index(path))];
    }
    /// The unit world direction through that side.
    static constexpr engine::Vector3 ToVector3(GroundCellPath path) {
        return _correspondingVector3s[static_cast<std::size_t>(Index(path))];
    }

private:
    // Only the four named values are sides; anything else maps to Up rather than reading past
    // the tables.
    static constexpr int Index(GroundCellPath path) {
        const int value = static_cast<int>(path);
        return value >= 0 && value < 4 ? value : 0;
    }

    static constexpr std::array<engine::Vector2Int, 4> _correspondingVector2Ints{
        engine::Vector2Int::Up(), engine::Vector2Int::Down(), engine::Vector2Int::Left(), engine::Vector2Int::Right()};
    static constexpr std::array<engine::Vector3, 4> _correspondingVector3s{
        engine::Vector3::Forward(), engine::Vector3::Back(), engine::Vector3::Left(), engine::Vector3::Right()};
};
