#pragma once
// A designer-made group of props (crates, barrels, force fields, boards, pits, lightning) that
// the region builder copies onto one cell of a level. A remote-responding set also gets a floor
// button on the cell before it, which makes the set's responders act.
#include <vector>

#include "engine/scene/Component.h"
#include "level/PropSetRotationType.h"
#include "level/PropSetType.h"

class GroundCell;
class RemoteButton;
class RemoteResponder;

namespace engine {
struct Template;
}

class PropSet : public engine::Component {
public:
    // Set by the template.
    PropSetType propSetType = PropSetType::BeforeEnemy;
    int levelRequirement = 1; ///< the design level from which the set may appear
    PropSetRotationType rotationType = PropSetRotationType::SameAsEnter;
    bool remoteResponding = false; ///< gets a remote button on the cell before it
    /// Parts of this set that act when its button is pressed, in the order they act.
    std::vector<RemoteResponder*> responders;

    /// The level from which the set is placed: levelRequirement scaled by
    /// PROP_SET_REQUIREMENT_SCALE to the nearest integer, at least PROP_SET_MIN_LEVEL.
    int AdjustedLevel() const;
    /// Moves the set onto the cell's centre and turns it by its rotation type (RandomRotate90
    /// draws one integer).
    void PutOnCell(const GroundCell* cell);
    bool NeedsSetup() const { return remoteResponding; }
    /// Places a copy of the button template on previousCell, as a child of this set, wired to
    /// this set's responders.
    void Setup(const engine::Template& buttonTemplate, const GroundCell* previousCell);

    /// The button Setup placed, or null.
    RemoteButton* Button() const { return _button; }

private:
    RemoteButton* _button = nullptr;
};
