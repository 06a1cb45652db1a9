#pragma once
// The coin balance in the HUD's corner.
#include "engine/scene/Component.h"

namespace engine {
class UIText;
}

class UICoinNumber : public engine::Component {
public:
    engine::UIText* numberText = nullptr;

    void UpdateNumber(int coins);
};
