#pragma once
// The no-internet screen: a copy of its template covers the game while the device has no network.
// When the screen first becomes active it fills its two texts in the device's language and
// freezes the game (time scale 0), and keeps it frozen while it is up whatever else sets the time
// scale; when it is destroyed the game runs on (time scale 1). At most
// one screen is shown at a time; it survives scene loads, as the services do.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Template.h"

namespace engine {
class GameObject;
class UIText;
} // namespace engine

namespace Velto::Mob::Internal::UI {

class UINoInternet : public engine::Component {
public:
    engine::UIText* tips1 = nullptr;   ///< the headline
    engine::UIText* tips2 = nullptr;   ///< the hint below it
    engine::UIText* iosTips = nullptr; ///< a third line the template may fill; not touched here

    /// The screen's template (the services' settings give it at start-up).
    static void SetTemplate(engine::Template screen);
    /// Shows a copy of the template, unless one is shown; without a template nothing happens.
    static void ShowUI();
    /// Destroys the shown screen, if any.
    static void HideUIIfNeeds();
    static bool IsShowingUI();
    /// The shown screen's root, or null.
    static engine::GameObject* Shown();

    /// No template, no screen (a fresh process).
    static void Reset();

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    static inline engine::Template s_template;
    static inline engine::Ref<engine::GameObject> s_instance;
};

} // namespace Velto::Mob::Internal::UI
