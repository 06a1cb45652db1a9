// The skin page and the skin-progress card as the HUD builds them on its canvas, worked with the
// pointer by screen position: the grid's layout, locked and unlocked cells, the selection, and
// the fades and the card's animation running on real time.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/SkinPageTemplates.h"
#include "engine/math/Vector2.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIText.h"
#include "game/SkinManager.h"
#include "game/SoundEffectType.h"
#include "presentation/AudioHub.h"
#include "storage/PlayerData.h"
#include "tests/engine/ui/UIFixture.h"
#include "ui/UISkinCell.h"
#include "ui/UISkinPage.h"
#include "ui/UISkinProgress.h"

using engine::Vector2;

namespace {

// Skin 1 is worn from the start; skin n > 1 unlocks after 3 (n - 1) completed levels.
std::vector<SkinData> Catalogue(int count) {
    std::vector<SkinData> skins(count);
    for (int i = 0; i < count; ++i) {
        skins[i].skinId = i + 1;
        skins[i].preview = engine::Color(0.1f * static_cast<float>(i), 0.5f, 0.9f);
        skins[i].unlockType = i == 0 ? SkinUnlockType::UnlockByDefault : SkinUnlockType::UnlockByLevelComplete;
        skins[i].targetUnlockLevel = 3 * i;
    }
    return skins;
}

class SkinPageTest : public uitest::UIFixture {
protected:
    SkinPageTest() {
        PlayerData::CreateDefaultData();
        engine::GameObject* managers = engine::GameObject::Create("managers");
        skinManager = managers->AddComponent<SkinManager>();
        audio = managers->AddComponent<AudioHub>();
    }

    /// The page under the canvas, initialised as the HUD does, with `completed` levels behind.
    void MakePage(int skinCount, int completed) {
        skinManager->skins = Catalogue(skinCount);
        skinManager->Init(completed);
        views = content::BuildSkinPage(*canvas->transform);
        page = views.page;
        page->Init(skinManager);
    }
    void OpenPage() {
        page->Show();
        RealSeconds(UISkinPage::FADE_DURATION + 0.05);
    }
    /// Where a cell's centre is on the 720 x 1280 screen (the canvas scale is 1).
    static Vector2 CellCenter(const UISkinCell* cell) { return cell->rectTransform->WorldRect().Center(); }
    void Tap(Vector2 at) {
        script.Tap(at);
        Frames(2);
    }
    int Pops() const { return audio->SoundRequests(SoundEffectType::Pop).count; }

    SkinManager* skinManager = nullptr;
    AudioHub* audio = nullptr;
    content::SkinPageViews views;
    UISkinPage* page = nullptr;
};

TEST_F(SkinPageTest, TheGridHasThreeColumnsCentredAndThePlaceholderFollowsTheLastSkin) {
    struct Case {
        const char* name;
        int skins;
        Vector2 lastCell; ///< anchored position of the placeholder
    };
    // Cells are 200 wide with 10 between: columns at -210, 0 and 210, rows at 360, 150, -60...
    const Case cases[] = {
        {"7 skins: rows of 3, 3 and 1, the placeholder in the middle of the third row", 7, {0.0f, -60.0f}},
        {"6 skins fill two rows: the placeholder starts the third", 6, {-210.0f, -60.0f}},
        {"2 skins: the placeholder closes the first row", 2, {210.0f, 360.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakePage(c.skins, 0);
        OpenPage();
        const std::vector<UISkinCell*>& cells = page->Cells();
        ASSERT_EQ(cells.size(), static_cast<std::size_t>(c.skins));
        for (int i = 0; i < c.skins; ++i) {
            const Vector2 expected{-210.0f + 210.0f * static_cast<float>(i % 3), 360.0f - 210.0f * static_cast<float>(i / 3)};
            EXPECT_EQ(cells[i]->rectTransform->anchoredPosition, expected) << "cell " << i;
            EXPECT_EQ(cells[i]->Skin(), &skinManager->skins[i]);
        }
        // On screen: the first cell's centre is left of the middle and 360 above it.
        EXPECT_EQ(CellCenter(cells[0]), Vector2(150.0f, 1000.0f));
        EXPECT_EQ(page->lastCell->gameObject->GetComponent<engine::RectTransform>()->anchoredPosition, c.lastCell);
        EXPECT_EQ(page->lastCell->image->color, page->lockColor);
        engine::Destroy(page->gameObject);
        Frames(1);
    }
}

TEST_F(SkinPageTest, ALockedCellIgnoresPressesAndAnUnlockedOneSelectsItsSkinAtOnce) {
    MakePage(7, 4); // skins 1 and 2 unlocked (targets 0 and 3), 3 to 7 locked
    OpenPage();
    const std::vector<UISkinCell*>& cells = page->Cells();
    ASSERT_EQ(cells.size(), 7u);
    // Opening puts the frame on the worn skin.
    EXPECT_EQ(page->selectedFrame->transform->Parent(), cells[0]->transform);
    EXPECT_EQ(page->selectedFrame->anchoredPosition, page->framePosition);

    ASSERT_TRUE(cells[2]->IsLocked());
    EXPECT_EQ(cells[2]->unlockText->text, "关卡 6");
    EXPECT_EQ(cells[2]->image->color, page->lockColor);
    EXPECT_EQ(cells[2]->image->sprite.color, skinManager->skins[2].preview);
    Tap(CellCenter(cells[2]));
    EXPECT_EQ(PlayerData::Instance().selectedSkinId, 1);
    EXPECT_EQ(skinManager->currentSkin, &skinManager->skins[0]);
    EXPECT_EQ(page->selectedFrame->transform->Parent(), cells[0]->transform);
    EXPECT_EQ(Pops(), 0);

    // The placeholder holds no skin: a press on it selects nothing.
    Tap(page->lastCell->rectTransform->WorldRect().Center());
    EXPECT_EQ(PlayerData::Instance().selectedSkinId, 1);

    EXPECT_FALSE(cells[1]->IsLocked());
    EXPECT_EQ(cells[1]->image->color, engine::Color::White());
    Tap(CellCenter(cells[1]));
    EXPECT_EQ(PlayerData::Instance().selectedSkinId, 2);
    EXPECT_EQ(skinManager->currentSkin, &skinManager->skins[1]);
    EXPECT_EQ(page->selectedFrame->transform->Parent(), cells[1]->transform);
    EXPECT_EQ(page->selectedFrame->anchoredPosition, page->framePosition);
    EXPECT_EQ(Pops(), 1);
    EXPECT_FLOAT_EQ(audio->SoundRequests(SoundEffectType::Pop).pitch, 1.0f);
}

TEST_F(SkinPageTest, ASkinUnlockedDuringPlayShowsUnlockedTheNextTimeThePageOpens) {
    MakePage(7, 4);
    OpenPage();
    ASSERT_TRUE(page->Cells()[2]->IsLocked());
    page->Hide();
    RealSeconds(UISkinPage::FADE_DURATION + 0.05);
    ASSERT_FALSE(page->gameObject->ActiveSelf());

    // Winning level 6 reaches skin 3's target.
    ASSERT_TRUE(skinManager->SkinUnlockProgressForLevel(6).newUnlocked);
    OpenPage();
    UISkinCell* cell = page->Cells()[2];
    EXPECT_FALSE(cell->IsLocked());
    Tap(CellCenter(cell));
    EXPECT_EQ(PlayerData::Instance().selectedSkinId, 3);
    // Reopening keeps the frame on the selected skin.
    page->Hide();
    RealSeconds(UISkinPage::FADE_DURATION + 0.05);
    OpenPage();
    EXPECT_EQ(page->selectedFrame->transform->Parent(), cell->transform);
}

TEST_F(SkinPageTest, ThePageFadesOnRealTimeAndTakesNoPressesWhileHidden) {
    MakePage(3, 0);
    EXPECT_FALSE(page->gameObject->ActiveSelf()) << "a transparent page left active would catch presses";
    engine::Time::SetTimeScale(0.0f); // the slow motion of a knock-down must not hold the page
    bool shown = false;
    page->Show([&] { shown = true; });
    RealSeconds(UISkinPage::FADE_DURATION / 2);
    EXPECT_GT(page->canvasGroup->alpha, 0.2f);
    EXPECT_LT(page->canvasGroup->alpha, 0.8f);
    EXPECT_FALSE(page->canvasGroup->interactable);
    RealSeconds(UISkinPage::FADE_DURATION / 2 + 0.05);
    EXPECT_TRUE(shown);
    EXPECT_FLOAT_EQ(page->canvasGroup->alpha, 1.0f);
    EXPECT_TRUE(page->canvasGroup->interactable);

    page->Hide();
    RealSeconds(UISkinPage::FADE_DURATION + 0.05);
    EXPECT_FALSE(page->gameObject->ActiveSelf());
}

TEST_F(SkinPageTest, ReopeningWhileThePageFadesOutKeepsItOpen) {
    MakePage(3, 0);
    OpenPage();
    page->Hide();
    RealSeconds(UISkinPage::FADE_DURATION / 2);
    page->Show();
    RealSeconds(UISkinPage::FADE_DURATION + 0.1);
    EXPECT_TRUE(page->gameObject->ActiveSelf());
    EXPECT_FLOAT_EQ(page->canvasGroup->alpha, 1.0f);
    EXPECT_TRUE(page->canvasGroup->interactable);
}

class SkinProgressTest : public uitest::UIFixture {
protected:
    SkinProgressTest() {
        skins = Catalogue(3);
        card = content::BuildSkinProgress(*canvas->transform);
    }
    std::string Text() const { return card->percentage->text; }

    std::vector<SkinData> skins;
    UISkinProgress* card = nullptr;
};

TEST_F(SkinProgressTest, ThePercentageIsTheNearestWholeNumberWithHalvesToEven) {
    struct Case {
        float progress;
        const char* text;
    };
    const Case cases[] = {
        {0.125f, "12%"}, {0.375f, "38%"}, {0.625f, "62%"}, {2.0f / 7.0f, "29%"}, {0.0f, "0%"}, {1.0f, "100%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        card->InitProgress({&skins[1], c.progress, false});
        EXPECT_EQ(Text(), c.text);
        EXPECT_FLOAT_EQ(card->progressBar->Value(), c.progress);
        EXPECT_EQ(card->skinPreview->sprite.color, skins[1].preview);
    }
    // Nothing left to unlock: the card keeps what it showed.
    card->InitProgress({nullptr, 0.0f, false});
    EXPECT_EQ(Text(), "100%");
}

TEST_F(SkinProgressTest, ShowSlidesInAndRunsTheBarAndTextDownOnRealTimeThenPulses) {
    Frames(1);
    EXPECT_FALSE(card->gameObject->ActiveSelf()) << "the card waits hidden for the first win";
    card->InitProgress({&skins[1], 1.0f, true});
    const float originalX = card->OriginalX();
    engine::Time::SetTimeScale(0.0f);

    const float next = 2.0f / 7.0f;
    card->Show({&skins[2], next, false});
    auto* rect = card->gameObject->GetComponent<engine::RectTransform>();
    EXPECT_TRUE(card->gameObject->ActiveSelf());
    EXPECT_EQ(card->skinPreview->sprite.color, skins[2].preview);
    EXPECT_EQ(Text(), "100%");
    Frames(1);
    EXPECT_GT(rect->anchoredPosition.x, originalX + 300.0f) << "it enters from the right";

    RealSeconds(1.0);
    EXPECT_NEAR(rect->anchoredPosition.x, originalX, 1e-3f);
    // Half-way through the text's count; the bar, a half-second later to start, is on its way.
    EXPECT_EQ(Text(), "64%");
    EXPECT_LT(card->progressBar->Value(), 0.99f);
    EXPECT_GT(card->progressBar->Value(), next + 0.05f);

    RealSeconds(1.6);
    EXPECT_EQ(Text(), "29%");
    EXPECT_FLOAT_EQ(card->progressBar->Value(), next);
    // Then it pulses.
    RealSeconds(0.25);
    EXPECT_GT(card->transform->LocalScale().x, 1.01f);

    card->Hide();
    RealSeconds(UISkinProgress::FADE_DURATION + 0.05);
    EXPECT_FALSE(card->gameObject->ActiveSelf());
}

TEST_F(SkinProgressTest, TheTextCountsUpAsWellAsDown) {
    Frames(1);
    card->InitProgress({&skins[1], 0.2f, false});
    card->Show({&skins[1], 0.6f, false});
    EXPECT_EQ(Text(), "20%");
    RealSeconds(1.0);
    EXPECT_EQ(Text(), "40%");
    RealSeconds(1.1);
    EXPECT_EQ(Text(), "60%");
}

} // namespace
