/*
 * Places a prop set on its cell, turns it to suit the cell's sides, and hangs a remote button on
 * it. PutOnCell has to come before Setup: the button becomes a child of the set and would be
 * carried along by a later move.
 */
#include "level/PropSet.h"

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/random/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "game/GameOptions.h"
#include "level/GroundCell.h"
#include "level/RemoteButton.h"

namespace {
constexpr float QUARTER_TURN = 90.0f; ///< degrees
}

int PropSet::AdjustedLevel() const {
    const int scaled =
        engine::Mathf::RoundToInt(static_cast<float>(levelRequirement) * GameOptions::PROP_SET_REQUIREMENT_SCALE);
    return scaled > GameOptions::PROP_SET_MIN_LEVEL ? scaled : GameOptions::PROP_SET_MIN_LEVEL;
}

void PropSet::PutOnCell(const GroundCell* cell) {
    transform->SetPosition(cell->transform->Position());
    engine::Vector3 angles = transform->EulerAngles();
    switch (rotationType) {
    case PropSetRotationType::SameAsEnter:
        // Entered by Left, the chain runs towards +x, hence a quarter turn; entered by Down, the
        // set keeps the turn it already has.
        if (cell->EnterPath() == GroundCellPath::Left)
            angles.y = QUARTER_TURN;
        else if (cell->EnterPath() == GroundCellPath::Right)
            angles.y = -QUARTER_TURN;
        break;
    case PropSetRotationType::LeftOrRightOnly:
        // With Left and Right both open the set turns to -90 degrees, with only Right open to 180;
        // with Right closed its turn stays as it was.
        if (cell->IsPathOpen(GroundCellPath::Right))
            angles.y = cell->IsPathOpen(GroundCellPath::Left) ? -QUARTER_TURN : 2.0f * QUARTER_TURN;
        break;
    case PropSetRotationType::RandomRotate90:
        // The upper bound is excluded, so the result is 0, 90, 180 or 270 degrees.
        angles.y = static_cast<float>(engine::Random::Range(0, 4)) * QUARTER_TURN;
        break;
    }
    transform->SetEulerAngles(angles);
}

void PropSet::Setup(const engine::Template& buttonTemplate, const GroundCell* previousCell) {
    // The button keeps the template's own turn (its pressed axis) and stands on the cell's centre.
    engine::GameObject* copy = engine::Instantiate(buttonTemplate);
    copy->transform->SetPosition(previousCell->transform->Position());
    // Passing true keeps the world placement, so the button stays on the previous cell although
    // its parent stands on another.
    copy->transform->SetParent(transform, true);
    _button = copy->GetComponent<RemoteButton>();
    // On this path the copy stays in the scene as a child of the set, and Button() returns null.
    if (!_button) {
        engine::Log::Error("The remote button template has no RemoteButton: ", buttonTemplate.name);
        return;
    }
    _button->responders = responders;
}
