#include "content/HudTemplates.h"

#include <utility>

#include "content/SkinPageTemplates.h"
#include "content/UIElements.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIText.h"
#include "ui/UICoinNumber.h"
#include "ui/UICoinUnits.h"
#include "ui/UICombo.h"
#include "ui/UILevelProgress.h"
#include "ui/UIManager.h"
#include "ui/UISettingsPanel.h"
#include "ui/UISkinPage.h"

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::UIImage;
using engine::UIShape;
using engine::UIText;
using engine::Vector2;

namespace content {

namespace {

// Colours of the HUD: dark translucent plates under white outlined text, a gold coin, green
// for the way on (revive, a buy) and a soft red for what gives up (replay).
constexpr Color PLATE{0.08f, 0.09f, 0.14f, 0.6f};
constexpr Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color GOLD{1.0f, 0.8f, 0.2f, 1.0f};
constexpr Color GO_GREEN{0.3f, 0.78f, 0.36f, 1.0f};
constexpr Color GIVE_UP{0.85f, 0.35f, 0.3f, 1.0f};
constexpr Color AD_BLUE{0.25f, 0.55f, 0.95f, 1.0f};
constexpr Color DIM{0.0f, 0.0f, 0.0f, 0.55f};

RectTransform* Stretched(const char* name, engine::Transform* parent) {
    GameObject* object = GameObject::Create(name, parent);
    auto* rect = object->AddComponent<RectTransform>();
    rect->Stretch();
    return rect;
}

/// An image that lets the pointer through: only buttons (and the revive panel's shade) catch it.
UIImage* Image(RectTransform* rect, UIShape shape, Color color, float cornerRadius = 0.0f) {
    auto* image = rect->gameObject->AddComponent<UIImage>();
    image->sprite.shape = shape;
    image->sprite.cornerRadius = cornerRadius;
    image->color = color;
    image->raycastTarget = false;
    return image;
}

UIText* Text(RectTransform* rect, const char* text, float size, Color color = WHITE) {
    auto* label = rect->gameObject->AddComponent<UIText>();
    label->text = text;
    label->fontSize = size;
    label->color = color;
    label->outline = true;
    return label;
}

UIText* Label(const char* name, engine::Transform* parent, Vector2 position, Vector2 size, const char* text,
              float fontSize, Color color = WHITE) {
    return Text(Element(name, parent, {0.5f, 0.5f}, position, size), text, fontSize, color);
}

engine::UIButton* Button(RectTransform* rect, Color color, float cornerRadius) {
    UIImage* image = Image(rect, UIShape::Rounded, color, cornerRadius);
    image->raycastTarget = true;
    return rect->gameObject->AddComponent<engine::UIButton>();
}

void BuildLevelBar(UIManager& ui, engine::Transform* hud) {
    RectTransform* bar = Element("LevelProgress", hud, {0.5f, 1.0f}, {0.0f, -120.0f}, {420.0f, 30.0f});
    auto* progress = bar->gameObject->AddComponent<UILevelProgress>();
    Image(bar, UIShape::Rounded, PLATE, 15.0f);
    RectTransform* fillRect = Stretched("Fill", bar->transform);
    progress->fill = Image(fillRect, UIShape::Rounded, WHITE, 15.0f);
    progress->progressBar = bar->gameObject->AddComponent<engine::UISlider>();
    progress->progressBar->fillRect = fillRect;
    progress->progressBar->SetValue(0.0f);
    RectTransform* left = Element("LeftBorder", bar->transform, {0.0f, 0.5f}, {-20.0f, 0.0f}, {76.0f, 76.0f});
    progress->leftBorder = Image(left, UIShape::Disc, WHITE);
    progress->currentLevel = Label("CurrentLevel", left->transform, {}, {76.0f, 76.0f}, "1", 38.0f);
    RectTransform* right = Element("RightBorder", bar->transform, {1.0f, 0.5f}, {20.0f, 0.0f}, {76.0f, 76.0f});
    progress->rightBorder = Image(right, UIShape::Disc, WHITE);
    progress->nextLevel = Label("NextLevel", right->transform, {}, {76.0f, 76.0f}, "2", 38.0f);
    progress->levelTitle = Label("LevelTitle", bar->transform, {0.0f, 62.0f}, {300.0f, 56.0f}, "关卡 1", 44.0f);
    ui.levelProgress = progress;
}

void BuildCoinNumber(UIManager& ui, engine::Transform* hud) {
    RectTransform* plate = Element("CoinNumber", hud, {1.0f, 1.0f}, {-120.0f, -300.0f}, {200.0f, 60.0f});
    Image(plate, UIShape::Rounded, PLATE, 30.0f);
    Image(Element("CoinIcon", plate->transform, {0.0f, 0.5f}, {30.0f, 0.0f}, {48.0f, 48.0f}), UIShape::Disc, GOLD);
    auto* coins = plate->gameObject->AddComponent<UICoinNumber>();
    coins->numberText = Label("Number", plate->transform, {24.0f, 0.0f}, {140.0f, 56.0f}, "0", 38.0f);
    ui.coinNumber = coins;
}

void BuildCoinUnits(UIManager& ui, engine::Transform* hud) {
    RectTransform* badge = Element("CoinUnits", hud, {0.5f, 1.0f}, {0.0f, -340.0f}, {170.0f, 76.0f});
    Image(badge, UIShape::Rounded, GOLD, 38.0f);
    UIText* text = Label("UnitText", badge->transform, {}, {170.0f, 76.0f}, "x1", 48.0f);
    auto* group = badge->gameObject->AddComponent<engine::CanvasGroup>();
    group->blocksRaycasts = false;
    auto* units = badge->gameObject->AddComponent<UICoinUnits>(); // deactivates the badge until used
    units->unitText = text;
    units->canvasGroup = group;
    ui.coinUnits = units;
}

void BuildCombo(UIManager& ui, engine::Transform* hud) {
    RectTransform* combo = Element("Combo", hud, {0.0f, 0.5f}, {150.0f, 260.0f}, {240.0f, 110.0f});
    auto* group = combo->gameObject->AddComponent<engine::CanvasGroup>();
    group->blocksRaycasts = false;
    UIText* number = Label("Number", combo->transform, {}, {240.0f, 110.0f}, "", 72.0f, GOLD);
    number->outlineWidth = 4.0f;
    auto* counter = combo->gameObject->AddComponent<UICombo>(); // hidden until the combo is on fire
    counter->number = number;
    counter->canvasGroup = group;
    // The fire behind the counter: flames flaring out a little way all round the text's middle,
    // so that they stay behind it; placed and lit by the counter.
    auto* fire = GameObject::Create("ComboFire")->AddComponent<engine::ParticleSystem>();
    fire->main.startColor = Color{1.0f, 0.5f, 0.12f, 1.0f};
    fire->main.startLifetime = 0.5f;
    fire->main.startSpeed = 0.9f;
    fire->main.startSize = 0.4f;
    fire->main.maxParticles = 24;
    fire->emission.rateOverTime = 40.0f;
    fire->shape.shape = engine::ParticleShape::Sphere;
    fire->shape.radius = 0.5f;
    counter->comboFire = fire;
    counter->matchRect = number->Rect();
    ui.comboUI = counter;
}

void BuildCheckPointTips(UIManager& ui, engine::Transform* hud) {
    RectTransform* tip = Element("CheckPointTips", hud, {0.5f, 0.5f}, {0.0f, 300.0f}, {480.0f, 80.0f});
    Image(tip, UIShape::Rounded, PLATE, 40.0f);
    Label("Text", tip->transform, {}, {480.0f, 80.0f}, "到达检查点", 44.0f);
    auto* group = tip->gameObject->AddComponent<engine::CanvasGroup>();
    group->blocksRaycasts = false;
    tip->gameObject->SetActive(false);
    ui.checkPointTipsGroup = group;
}

void BuildUpgradeButton(UIUpgradeButton& button, engine::Transform* panel, const char* name, float x, const char* title) {
    RectTransform* rect = Element(name, panel, {0.5f, 0.5f}, {x, 0.0f}, {250.0f, 150.0f});
    button.button = Button(rect, GO_GREEN, 22.0f);
    Label("Title", rect->transform, {0.0f, 44.0f}, {230.0f, 48.0f}, title, 40.0f);
    button.levelText = Label("LevelText", rect->transform, {0.0f, 0.0f}, {230.0f, 40.0f}, "等级 0", 32.0f);
    RectTransform* cost = Element("Cost", rect->transform, {0.5f, 0.5f}, {0.0f, -44.0f}, {200.0f, 44.0f});
    Image(Element("CoinIcon", cost->transform, {0.0f, 0.5f}, {30.0f, 0.0f}, {36.0f, 36.0f}), UIShape::Disc, GOLD);
    button.costText = Label("CostText", cost->transform, {18.0f, 0.0f}, {140.0f, 44.0f}, "0", 34.0f);
    button.costObj = cost->gameObject;
    RectTransform* ad = Element("Ad", rect->transform, {0.5f, 0.5f}, {0.0f, -44.0f}, {160.0f, 44.0f});
    Image(ad, UIShape::Rounded, AD_BLUE, 22.0f);
    Label("AdText", ad->transform, {}, {160.0f, 44.0f}, "免费", 32.0f);
    button.adObj = ad->gameObject;
    ad->gameObject->SetActive(false);
}

void BuildCenterPanel(UIManager& ui, engine::Transform* hud) {
    RectTransform* panel = Element("CenterPanel", hud, {0.5f, 0.0f}, {0.0f, 180.0f}, {600.0f, 170.0f});
    auto* group = panel->gameObject->AddComponent<engine::CanvasGroup>();
    BuildUpgradeButton(ui.attackUpgradeButton, panel->transform, "AttackUpgrade", -150.0f, "攻击");
    BuildUpgradeButton(ui.defenseUpgradeButton, panel->transform, "DefenseUpgrade", 150.0f, "防御");
    group->alpha = 0.0f;
    group->interactable = false;
    panel->gameObject->SetActive(false);
    ui.centerGroup = group;
}

/// The skin button in the top-left corner, across the level bar from the settings button: a
/// top seen from above, in the colours of the skin page's previews.
engine::UIButton* BuildSkinButton(engine::Transform* hud) {
    RectTransform* rect = Element("SkinButton", hud, {0.0f, 1.0f}, {58.0f, -58.0f}, {84.0f, 84.0f});
    engine::UIButton* button = Button(rect, PLATE, 24.0f);
    Image(Element("Body", rect->transform, {0.5f, 0.5f}, {0.0f, 4.0f}, {58.0f, 58.0f}), UIShape::Disc, AD_BLUE);
    Image(Element("Rim", rect->transform, {0.5f, 0.5f}, {0.0f, 4.0f}, {58.0f, 58.0f}), UIShape::Ring, WHITE)
        ->sprite.ringWidth = 4.0f;
    Image(Element("Hub", rect->transform, {0.5f, 0.5f}, {0.0f, 4.0f}, {18.0f, 18.0f}), UIShape::Disc, WHITE);
    Image(Element("Tip", rect->transform, {0.5f, 0.5f}, {0.0f, -30.0f}, {10.0f, 10.0f}), UIShape::Disc, GOLD);
    return button;
}

// The settings panel's pictures, drawn from plain shapes around the centre of a 64 x 64 slot.
constexpr Color SLOT{0.2f, 0.22f, 0.3f, 0.95f};
constexpr Color MUTED{0.6f, 0.62f, 0.68f, 1.0f};
constexpr Color NO_RED{0.9f, 0.3f, 0.28f, 1.0f};

RectTransform* Shape(const char* name, engine::Transform* parent, Vector2 position, Vector2 size, UIShape shape,
                     Color color, float cornerRadius = 0.0f) {
    RectTransform* rect = Element(name, parent, {0.5f, 0.5f}, position, size);
    Image(rect, shape, color, cornerRadius);
    return rect;
}

/// A red "no" badge (a disc with a white bar) over a switch's picture when it is off.
void NoBadge(engine::Transform* icon, Vector2 position) {
    RectTransform* badge = Shape("No", icon, position, {24.0f, 24.0f}, UIShape::Disc, NO_RED);
    Shape("Bar", badge->transform, {}, {14.0f, 5.0f}, UIShape::Rect, WHITE);
}

/// A speaker: its box and its cone, with sound waves when on, silent and crossed out when off.
GameObject* SpeakerIcon(const char* name, engine::Transform* button, bool on) {
    RectTransform* icon = Stretched(name, button);
    const Color color = on ? WHITE : MUTED;
    Shape("Box", icon->transform, {-14.0f, 0.0f}, {12.0f, 18.0f}, UIShape::Rect, color);
    Shape("Cone", icon->transform, {-4.0f, 0.0f}, {12.0f, 34.0f}, UIShape::Rounded, color, 3.0f);
    if (on) {
        Shape("Wave1", icon->transform, {9.0f, 0.0f}, {5.0f, 16.0f}, UIShape::Rounded, color, 2.5f);
        Shape("Wave2", icon->transform, {18.0f, 0.0f}, {5.0f, 28.0f}, UIShape::Rounded, color, 2.5f);
    } else {
        NoBadge(icon->transform, {14.0f, -10.0f});
    }
    return icon->gameObject;
}

/// A phone: rumble lines at both sides when on, still and crossed out when off.
GameObject* PhoneIcon(const char* name, engine::Transform* button, bool on) {
    RectTransform* icon = Stretched(name, button);
    const Color color = on ? WHITE : MUTED;
    RectTransform* phone = Shape("Phone", icon->transform, {}, {24.0f, 38.0f}, UIShape::Rounded, color, 5.0f);
    Shape("Screen", phone->transform, {0.0f, 2.0f}, {16.0f, 26.0f}, UIShape::Rect, SLOT);
    if (on) {
        for (const float side : {-1.0f, 1.0f}) {
            Shape("Rumble", icon->transform, {side * 19.0f, 0.0f}, {4.0f, 20.0f}, UIShape::Rounded, color, 2.0f);
            Shape("Rumble", icon->transform, {side * 26.0f, 0.0f}, {4.0f, 12.0f}, UIShape::Rounded, color, 2.0f);
        }
    } else {
        NoBadge(icon->transform, {14.0f, -12.0f});
    }
    return icon->gameObject;
}

/// The settings button in the top-right corner: a gear of eight teeth round a ring.
engine::UIButton* BuildSettingsButton(engine::Transform* hud) {
    RectTransform* rect = Element("SettingsButton", hud, {1.0f, 1.0f}, {-52.0f, -52.0f}, {80.0f, 80.0f});
    engine::UIButton* button = Button(rect, PLATE, 24.0f);
    constexpr float TOOTH_RADIUS = 22.0f;
    constexpr float DIAGONAL = TOOTH_RADIUS * 0.7071f;
    const Vector2 teeth[] = {{0.0f, TOOTH_RADIUS},   {0.0f, -TOOTH_RADIUS}, {TOOTH_RADIUS, 0.0f},
                             {-TOOTH_RADIUS, 0.0f},  {DIAGONAL, DIAGONAL},  {-DIAGONAL, DIAGONAL},
                             {DIAGONAL, -DIAGONAL},  {-DIAGONAL, -DIAGONAL}};
    for (const Vector2 tooth : teeth)
        Shape("Tooth", rect->transform, tooth, {13.0f, 13.0f}, UIShape::Rounded, WHITE, 2.0f);
    Shape("Wheel", rect->transform, {}, {42.0f, 42.0f}, UIShape::Disc, WHITE);
    Shape("Hole", rect->transform, {}, {16.0f, 16.0f}, UIShape::Disc, SLOT);
    return button;
}

/// The help card: how to play, in a few lines, unfolding from its top edge under the strip.
RectTransform* BuildHelpCard(engine::Transform* strip) {
    RectTransform* card = Element("HelpPanel", strip, {0.0f, 0.0f}, {0.0f, -8.0f}, {400.0f, 290.0f});
    card->pivot = {1.0f, 1.0f};
    // Nearly opaque: the HUD under it must not show through the text. A press on it closes nothing.
    Image(card, UIShape::Rounded, {PLATE.r, PLATE.g, PLATE.b, 0.95f}, 22.0f)->raycastTarget = true;
    Label("Title", card->transform, {0.0f, 108.0f}, {360.0f, 50.0f}, "玩法", 40.0f, GOLD);
    const char* lines[] = {"拖动屏幕：转向前进", "按住不放：蓄力", "松开手指：出击冲刺", "把敌人撞下平台！"};
    float y = 52.0f;
    for (const char* line : lines) {
        UIText* text = Label("Line", card->transform, {0.0f, y}, {360.0f, 44.0f}, line, 30.0f);
        text->alignment = engine::UITextAlign::Left;
        y -= 50.0f;
    }
    return card;
}

/// The settings button, the full-screen close button behind the strip, and the strip with its
/// slots from its left end: sound, help, haptics (the last, so a device without haptics shows
/// one slot less). Binds them all to the UI manager.
void BuildSettingsPanel(UIManager& ui, engine::Transform* hud) {
    RectTransform* close = Stretched("SettingsCloseButton", hud);
    Image(close, UIShape::Rect, {0.0f, 0.0f, 0.0f, 0.0f})->raycastTarget = true;
    engine::UIButton* closeButton = close->gameObject->AddComponent<engine::UIButton>();
    closeButton->confirmRank = 1; // a controller's confirm closes the panel

    constexpr float SLOT_WIDTH = 75.0f;
    RectTransform* strip = Element("SettingsPanel", hud, {1.0f, 1.0f}, {0.0f, -200.0f}, {3.0f * SLOT_WIDTH + 5.0f, 74.0f});
    strip->pivot = {0.0f, 0.5f};
    Image(strip, UIShape::Rounded, PLATE, 22.0f)->raycastTarget = true; // between the slots, nothing closes
    const auto slot = [&](const char* name, int index) {
        RectTransform* rect =
            Element(name, strip->transform, {0.0f, 0.5f}, {SLOT_WIDTH * (static_cast<float>(index) + 0.5f), 0.0f},
                    {65.0f, 64.0f});
        return std::pair{rect, Button(rect, SLOT, 16.0f)};
    };
    auto* panel = strip->gameObject->AddComponent<UISettingsPanel>();
    const auto [audioRect, audioButton] = slot("SettingsAudioButton", 0);
    panel->audioButton = audioButton;
    panel->audioOn = SpeakerIcon("AudioOn", audioRect->transform, true);
    panel->audioOff = SpeakerIcon("AudioOff", audioRect->transform, false);
    const auto [helpRect, helpButton] = slot("SettingsHelpButton", 1);
    Label("Mark", helpRect->transform, {}, {60.0f, 60.0f}, "?", 44.0f);
    const auto [vibrationRect, vibrationButton] = slot("SettingsVibrationButton", 2);
    panel->vibrationButton = vibrationButton;
    panel->vibrationOn = PhoneIcon("VibrationOn", vibrationRect->transform, true);
    panel->vibrationOff = PhoneIcon("VibrationOff", vibrationRect->transform, false);
    panel->helpPanel = BuildHelpCard(strip->transform);
    panel->fsCloseButton = close->gameObject;
    close->gameObject->SetActive(false);
    strip->gameObject->SetActive(false);

    // Over the strip's row, so that it closes the panel it opened.
    engine::UIButton* settingsButton = BuildSettingsButton(hud);
    ui.settingsPanel = panel;
    ui.BindSettingsButtons(settingsButton, closeButton, helpButton);
}

/// Returns the revive and replay buttons.
std::pair<engine::UIButton*, engine::UIButton*> BuildRevivePanel(UIRevivePanel& revive, engine::Transform* canvas) {
    RectTransform* panel = Stretched("RevivePanel", canvas);
    Image(panel, UIShape::Rect, DIM)->raycastTarget = true; // the fallen hero's screen is the panel's
    revive.panel = panel->gameObject;

    RectTransform* ring = Element("CountDown", panel->transform, {0.5f, 0.5f}, {0.0f, 230.0f}, {220.0f, 220.0f});
    Image(ring, UIShape::Disc, PLATE);
    RectTransform* fillRect = Stretched("Fill", ring->transform);
    UIImage* fill = Image(fillRect, UIShape::Ring, GOLD);
    fill->sprite.ringWidth = 22.0f;
    fill->type = engine::UIImageType::RadialFilled;
    revive.fill = fill;

    RectTransform* reviveRect = Element("ReviveButton", panel->transform, {0.5f, 0.5f}, {0.0f, 0.0f}, {400.0f, 140.0f});
    engine::UIButton* reviveButton = Button(reviveRect, GO_GREEN, 36.0f);
    reviveButton->confirmRank = 1; // a controller's confirm revives while it can, then replays
    Label("Text", reviveRect->transform, {}, {400.0f, 140.0f}, "复活", 60.0f);
    revive.reviveButton = reviveRect;

    RectTransform* replayRect = Element("ReplayButton", panel->transform, {0.5f, 0.5f}, {0.0f, -180.0f}, {290.0f, 90.0f});
    engine::UIButton* replayButton = Button(replayRect, GIVE_UP, 30.0f);
    replayButton->confirmRank = 2;
    Label("Text", replayRect->transform, {}, {290.0f, 90.0f}, "重新开始", 40.0f);
    revive.replayButton = replayRect->gameObject->AddComponent<engine::CanvasGroup>();
    panel->gameObject->SetActive(false);
    return {reviveButton, replayButton};
}

} // namespace

GameObject* BuildHud(UIManager& ui) {
    GameObject* root = GameObject::Create("HUD");
    root->AddComponent<RectTransform>();
    root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::UIEventSystem>();

    RectTransform* hud = Stretched("GameUI", root->transform);
    ui.gameUI = hud->gameObject;
    BuildLevelBar(ui, hud->transform);
    BuildCoinNumber(ui, hud->transform);
    BuildCoinUnits(ui, hud->transform);
    BuildCombo(ui, hud->transform);
    BuildCheckPointTips(ui, hud->transform);
    BuildCenterPanel(ui, hud->transform);
    engine::UIButton* skinButton = BuildSkinButton(hud->transform);
    ui.skinProgress = BuildSkinProgress(*hud->transform);
    BuildSettingsPanel(ui, hud->transform); // last in the HUD: its close button covers the rest

    // Above the HUD: the skin page (which hides the HUD while it is open), the revive panel, then
    // the cover between levels over everything.
    const SkinPageViews skinPage = BuildSkinPage(*root->transform);
    ui.skinPage = skinPage.page;
    const auto [reviveButton, replayButton] = BuildRevivePanel(ui.RevivePanelWidgets(), root->transform);
    RectTransform* cover = Stretched("Cover", root->transform);
    ui.coverImage = Image(cover, UIShape::Rect, {0.0f, 0.0f, 0.0f, 0.0f});
    cover->gameObject->SetActive(false);

    ui.BindButtons(reviveButton, replayButton);
    ui.BindSkinPageButtons(skinButton, skinPage.closeButton);
    return root;
}

} // namespace content
