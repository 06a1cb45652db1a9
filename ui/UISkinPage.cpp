/*
 * Builds the grid of skin cells, keeps their lock state current and routes a selection to the skin
 * manager. Init supplies the manager; after that, each time the page is enabled, OnEnable builds
 * the cells if there are none, refreshes them and puts the frame on the current skin. Cells call
 * back into OnCellSelected when pressed, so a press and a reopening share one path. Cells and
 * skins are matched by index, so the catalogue's order must not change once the cells exist.
 */
#include "ui/UISkinPage.h"

#include <cstddef>
#include <utility>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasGroupExtensions.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "game/SkinManager.h"
#include "ui/UISkinCell.h"

void UISkinPage::Init(SkinManager* skinManager) {
    _skinManager = skinManager;
    // A transparent page that stayed active would still catch every press meant for the HUD.
    if (canvasGroup) engine::CanvasGroupExtensions::Hide(canvasGroup);
}

void UISkinPage::Show(std::function<void()> onComplete) {
    if (canvasGroup) engine::CanvasGroupExtensions::ShowFadeIn(canvasGroup, FADE_DURATION, 0.0f, std::move(onComplete));
}

void UISkinPage::Hide() {
    if (canvasGroup) engine::CanvasGroupExtensions::HideFadeOut(canvasGroup, FADE_DURATION);
}

void UISkinPage::OnEnable() {
    if (!_skinManager) return; // not initialised yet: nothing to show
    if (_skinCells.empty()) BuildCells();
    UISkinCell* current = RefreshCells();
    // Selecting the current skin again is what places the frame when the page opens.
    if (current) OnCellSelected(current->rectTransform, *current->Skin());
}

void UISkinPage::BuildCells() {
    const std::vector<SkinData>& skins = _skinManager->skins;
    // Leaving here keeps the cell list empty, so the next opening tries again. The column check
    // also guards the divisions by columns below.
    if (skins.empty() || !skinCellTemplate || columns < 1) return;
    _skinCells.reserve(skins.size());

    engine::Vector2 size;
    std::size_t index = 0;
    int row = 0, column = 0;
    engine::Vector2 origin;
    for (; index < skins.size(); ++index) {
        engine::GameObject* object = engine::Instantiate(skinCellTemplate, transform);
        auto* cell = object->GetComponent<UISkinCell>();
        if (!cell || !cell->rectTransform) {
            engine::Log::Error("The skin cell template makes no UISkinCell with a rect");
            engine::Destroy(object);
            return;
        }
        if (index == 0) {
            size = cell->rectTransform->sizeDelta;
            // Centres the row on x = 0. With 3 columns, a padding of 10 and cells 100 wide, the
            // pitch is 110 and the first column sits at -110, so the columns fall at -110, 0 and
            // 110.
            origin = {-(padding + size.x) * static_cast<float>(columns - 1) * 0.5f, startY};
        }
        // Fills row by row: with 3 columns, index 4 gives row 1, column 1.
        row = static_cast<int>(index) / columns;
        column = static_cast<int>(index) % columns;
        cell->rectTransform->anchoredPosition = {origin.x + (padding + size.x) * static_cast<float>(column),
                                                 origin.y - (padding + size.y) * static_cast<float>(row)};
        cell->skinPage = this;
        cell->SetSkinData(skins[index]);
        _skinCells.push_back(cell);
    }

    // The placeholder may not have woken yet when the page first opens: find its rect here.
    auto* lastRect = lastCell ? lastCell->gameObject->GetComponent<engine::RectTransform>() : nullptr;
    // Row and column still hold the last skin's place. With 3 columns, 7 skins end at row 2,
    // column 0 and the placeholder takes column 1; 6 skins end at row 1, column 2 and it takes row
    // 2, column 0.
    if (lastRect) {
        // After a full row the placeholder starts the next row rather than leaving the grid.
        int nextColumn = column + 1, nextRow = row;
        if (nextColumn >= columns) {
            nextColumn = 0;
            ++nextRow;
        }
        lastRect->anchoredPosition = {origin.x + (padding + size.x) * static_cast<float>(nextColumn),
                                                     origin.y - (padding + size.y) * static_cast<float>(nextRow)};
        if (lastCell->image) lastCell->image->color = lockColor;
    }
}

// Returns the cell of the current skin, or null when there is no current skin or no cell matches
// it; the caller then leaves the frame where it is.
UISkinCell* UISkinPage::RefreshCells() {
    const std::vector<bool>& unlocked = _skinManager->GetSkinUnlockedStatus();
    const SkinData* currentSkin = _skinManager->currentSkin;
    UISkinCell* current = nullptr;
    for (std::size_t i = 0; i < _skinCells.size() && i < _skinManager->skins.size(); ++i) {
        const SkinData& skin = _skinManager->skins[i];
        UISkinCell* cell = _skinCells[i];
        if (unlocked[i])
            cell->SetUnlocked();
        else
            cell->SetLocked(lockColor, skin.targetUnlockLevel);
        // Compared by id, so the current skin need not be the same object as the catalogue's
        // entry.
        if (currentSkin && skin.skinId == currentSkin->skinId) current = cell;
    }
    return current;
}

void UISkinPage::OnCellSelected(engine::RectTransform* cell, const SkinData& skin) {
    if (selectedFrame && cell) {
        // The frame becomes a child of the chosen cell, so its anchored position is set again
        // relative to that cell.
        selectedFrame->transform->SetParent(cell->transform, false);
        selectedFrame->anchoredPosition = framePosition;
    }
    if (_skinManager) _skinManager->SelectSkin(skin);
}
