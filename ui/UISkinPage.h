#pragma once
// The full-screen skin page: one cell per skin of the catalogue in a grid centred across the
// screen, a frame on the selected skin's cell and a locked placeholder after the last skin. The
// cells are made the first time the page opens and refreshed at every later opening, so a skin
// unlocked during play shows unlocked the next time. Its fades run on real time.
#include <functional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

struct SkinData;
class SkinManager;
class UISkinCell;

namespace engine {
class CanvasGroup;
class RectTransform;
} // namespace engine

class UISkinPage : public engine::Component {
public:
    static constexpr float FADE_DURATION = 0.25f; ///< seconds of real time

    engine::RectTransform* selectedFrame = nullptr;
    engine::Vector2 framePosition{0.0f, -3.0f}; ///< the frame's anchored position in the selected cell
    engine::CanvasGroup* canvasGroup = nullptr;
    engine::Template skinCellTemplate; ///< builds a UISkinCell; its rect size sets the grid's pitch
    UISkinCell* lastCell = nullptr;    ///< pre-placed; moved after the last skin as a locked placeholder
    engine::Color lockColor{0.35f, 0.35f, 0.4f, 1.0f};
    int columns = 3;
    float padding = 10.0f; ///< canvas units between cells
    float startY = 360.0f; ///< anchored y of the first row

    /// Keeps the manager and hides the page (transparent and inactive, so it takes no presses).
    void Init(SkinManager* skinManager);
    /// Fades the page in; onComplete runs once it is fully shown.
    void Show(std::function<void()> onComplete = nullptr);
    /// Fades the page out, then deactivates it.
    void Hide();
    /// Moves the frame into the cell and selects the skin.
    void OnCellSelected(engine::RectTransform* cell, const SkinData& skin);

    /// The cells, parallel to the catalogue (empty before the page first opens).
    const std::vector<UISkinCell*>& Cells() const { return _skinCells; }

protected:
    void OnEnable() override;

private:
    void BuildCells();
    UISkinCell* RefreshCells();

    SkinManager* _skinManager = nullptr;
    std::vector<UISkinCell*> _skinCells;
};
