#pragma once
// The tutorial hints of the first levels. The tutorial arrives with the hints work; until then no
// hint is ever needed, so the game never starts one.
#include "engine/scene/Component.h"
#include "engine/scene/Published.h"

class HintManager : public engine::Component, public engine::Published<HintManager> {
public:
    bool NeedsShowingHint() const { return false; }
};
