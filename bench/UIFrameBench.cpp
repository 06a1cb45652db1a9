// The UI's cost per frame with a full HUD (about 60 elements, a dozen texts, the count-down ring,
// pulsing and fading panels), headless: the event system's layout and raycast of a held pointer,
// the UI tweens, and building the draw data the window would upload. Allocations per frame must
// be zero once warm.
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIDrawData.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRadioButton.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UIToggleButton.h"

namespace {

using namespace engine;

// Builds a HUD in code and times frames over it. The small makers all go through Node, which keeps
// the element count, and Build uses them to lay out the panels and start the endless tweens.
// RunUIFrame sets up the screen, runtime, tweens and scripted input, builds the HUD, warms it up,
// then times a frame followed by a rebuild of the draw data. The two benchmarks share that path
// and differ only in whether the tweens keep running.
struct Hud {
    int elements = 0;
    int texts = 0;

    // Elements made anywhere else would be missed by the count; the canvas root, which RunUIFrame
    // makes itself, is not in it. The RectTransform goes on first, so components added by the
    // callers find it in place.
    RectTransform* Node(Transform* parent, Vector2 anchor, Vector2 position, Vector2 size) {
        GameObject* object = GameObject::Create("ui", parent);
        auto* rect = object->AddComponent<RectTransform>();
        rect->Place(anchor, position, size);
        ++elements;
        return rect;
    }
    // Corner radius and ring width are set whatever the shape, so a caller picks only the shape.
    UIImage* Image(Transform* parent, Vector2 anchor, Vector2 position, Vector2 size, UIShape shape) {
        auto* image = Node(parent, anchor, position, size)->gameObject->AddComponent<UIImage>();
        image->sprite.shape = shape;
        image->sprite.cornerRadius = 16.0f;
        image->sprite.ringWidth = 12.0f;
        return image;
    }
    // The box is 260 by 50 however long the text is. A label counts both as an element and as a
    // text.
    UIText* Text(Transform* parent, Vector2 anchor, Vector2 position, const char* text, bool outline = false) {
        auto* label = Node(parent, anchor, position, {260, 50})->gameObject->AddComponent<UIText>();
        label->text = text;
        label->outline = outline;
        ++texts;
        return label;
    }
    // The caption is a child of the face, so it follows when the button is moved or scaled. One
    // button adds two elements and one text.
    UIButton* Button(Transform* parent, Vector2 position, const char* caption) {
        UIImage* face = Image(parent, {0.5f, 0.5f}, position, {240, 90}, UIShape::Rounded);
        Text(face->transform, {0.5f, 0.5f}, {0, 0}, caption, true);
        return face->gameObject->AddComponent<UIButton>();
    }

    void Build(Transform* canvas) {
        // Top bar: coins, level progress with its slider, settings.
        UIImage* coins = Image(canvas, {0, 1}, {130, -60}, {220, 70}, UIShape::Rounded);
        Image(coins->transform, {0, 0.5f}, {35, 0}, {50, 50}, UIShape::Disc);
        Text(coins->transform, {0.5f, 0.5f}, {20, 0}, "12345");
        // The anchor is the middle of the canvas's top edge and y runs upward, so -140 hangs the
        // bar below that edge.
        RectTransform* level = Node(canvas, {0.5f, 1}, {0, -140}, {480, 80});
        Text(level->transform, {0.5f, 1}, {0, 10}, "关卡 17", true);
        Text(level->transform, {0, 0.5f}, {-30, 0}, "17");
        Text(level->transform, {1, 0.5f}, {30, 0}, "18");
        UIImage* bar = Image(level->transform, {0.5f, 0.5f}, {0, -10}, {400, 24}, UIShape::Rounded);
        auto* slider = bar->gameObject->AddComponent<UISlider>();
        // The fill has no size of its own. The slider gets its rect before SetValue is called, so
        // the value has a fill to act on.
        UIImage* fill = Image(bar->transform, {0, 0}, {0, 0}, {0, 0}, UIShape::Rounded);
        fill->Rect()->pivot = {0, 0};
        slider->fillRect = fill->Rect();
        slider->SetValue(0.6f);
        Image(level->transform, {0, 0.5f}, {0, -10}, {30, 30}, UIShape::Disc);
        Image(level->transform, {1, 0.5f}, {0, -10}, {30, 30}, UIShape::Disc);
        // Combo counter, fading.
        RectTransform* combo = Node(canvas, {1, 0.5f}, {-120, 200}, {220, 90});
        auto* comboGroup = combo->gameObject->AddComponent<CanvasGroup>();
        Text(combo->transform, {0.5f, 0.5f}, {0, 0}, "x12!", true);
        // The fade takes 2 seconds each way and turns back at 0.1, so the text does not go fully
        // transparent.
        comboGroup->TweenAlpha(0.1f, 2.0f).SetLoops(-1, LoopType::Yoyo);
        // Revive panel: the count-down ring, the pulsing revive button and the replay button.
        RectTransform* revive = Node(canvas, {0.5f, 0.5f}, {0, 0}, {600, 700});
        revive->gameObject->AddComponent<CanvasGroup>();
        Image(revive->transform, {0.5f, 0.5f}, {0, 0}, {600, 700}, UIShape::Rounded);
        Text(revive->transform, {0.5f, 1}, {0, -60}, "复活");
        UIImage* ring = Image(revive->transform, {0.5f, 0.5f}, {0, 120}, {220, 220}, UIShape::Ring);
        ring->type = UIImageType::RadialFilled;
        // Restart, not Yoyo: the ring empties over 5 seconds, then jumps back to its starting
        // fill. The "5" inside it is a fixed text that nothing here updates.
        ring->TweenFill(0.0f, 5.0f).SetLoops(-1, LoopType::Restart);
        Text(ring->transform, {0.5f, 0.5f}, {0, 0}, "5");
        UIButton* reviveButton = Button(revive->transform, {0, -120}, "看广告复活");
        // Ignoring the time scale keeps the button pulsing while game time is slowed or stopped.
        Tween::Scale(reviveButton->transform, 1.05f, 0.5f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo)
            .SetIgnoreTimeScale(true);
        Button(revive->transform, {0, -250}, "重玩");
        // Centre panel: two upgrade buttons with level, cost and ad badges.
        RectTransform* centre = Node(canvas, {0.5f, 0}, {0, 300}, {680, 260});
        centre->gameObject->AddComponent<CanvasGroup>();
        // Each side adds seven elements, three of them texts. At 240 wide and 170 off centre, the
        // buttons leave a gap of 100 between them.
        for (int side = 0; side < 2; ++side) {
            UIButton* upgrade = Button(centre->transform, {side == 0 ? -170.0f : 170.0f, 0}, "攻击");
            Text(upgrade->transform, {0.5f, 1}, {0, -20}, "等级 3");
            UIImage* cost = Image(upgrade->transform, {0.5f, 0}, {0, 20}, {120, 40}, UIShape::Rounded);
            Image(cost->transform, {0, 0.5f}, {20, 0}, {30, 30}, UIShape::Disc);
            Text(cost->transform, {0.5f, 0.5f}, {10, 0}, "200");
            Image(upgrade->transform, {1, 1}, {-10, -10}, {40, 40}, UIShape::Disc);
        }
        // Settings: a toggle and a three-way radio control, and plain decoration to make up the count.
        UIImage* toggleBack = Image(canvas, {1, 1}, {-100, -260}, {120, 50}, UIShape::Rounded);
        auto* toggle = toggleBack->gameObject->AddComponent<UIToggleButton>();
        // The toggle's own background doubles as the image that shows its state.
        toggle->stateColor = toggleBack;
        toggle->handle = Image(toggleBack->transform, {0.5f, 0.5f}, {0, 0}, {44, 44}, UIShape::Disc)->Rect();
        UIImage* radioBack = Image(canvas, {1, 1}, {-100, -330}, {120, 40}, UIShape::Rounded);
        auto* radio = radioBack->gameObject->AddComponent<UIRadioButton>();
        radio->handle = Image(radioBack->transform, {0.5f, 0.5f}, {0, 0}, {40, 40}, UIShape::Disc)->Rect();
        // The options sit at x = -40, 0 and 40. They bring the count to 44, so the filler below
        // adds 16 squares to reach 60.
        for (int i = 0; i < 3; ++i) radio->options.push_back(Text(radioBack->transform, {0.5f, 0.5f}, {-40.0f + 40 * i, 0}, "中"));
        radio->SetSelected(1, false);
        while (elements < 60) Image(canvas, {0.5f, 0}, {-300.0f + 10 * elements, 40}, {8, 8}, UIShape::Rect);
    }
};

/// With still set, the HUD's tweens are stopped after the warm-up: a frame where nothing moves.
void RunUIFrame(benchmark::State& state, bool still) {
    // The pointer position below depends on this size: the revive panel is centred at {360, 640}
    // and its button sits 120 lower, at {360, 520}. Another resolution would need another press
    // point.
    Screen::SetResolution(720, 1280);
    Runtime runtime;
    // Must exist before Hud::Build, which starts tweens.
    TweenManager tweens(runtime);
    tweens.Init(true, true);
    ScriptedInputSource script;
    InputSystem input(runtime, &script);
    GameObject* root = GameObject::Create("canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    root->AddComponent<UIEventSystem>();
    Hud hud;
    hud.Build(root->transform);
    UIDrawData data;
    // The finger rests on the revive button, so every frame's raycast walks down to it.
    script.Press({360, 520});
    // These frames run with the tweens moving in both variants, so the still one is warmed by the
    // same work before it stops.
    for (int i = 0; i < 3; ++i) {
        runtime.Frame(1.0 / 60);
        data.Build();
    }
    if (still) tweens.KillAll();
    // After KillAll, two more frames let the last changes work through layout and draw data before
    // counting starts.
    for (int i = 0; i < 2; ++i) {
        runtime.Frame(1.0 / 60);
        data.Build();
    }
    bool over = false;
    // The layout count is a static running total, so only the difference over the timed loop is
    // reported.
    const int layoutsBefore = Canvas::LayoutCount();
    bench::AllocationScope allocations;
    for (auto _ : state) {
        // The frame comes first because it moves the tweens and handles the pointer; the draw data
        // is then built from the result.
        runtime.Frame(1.0 / 60);
        over = UIEventSystem::IsPointerOverUI();
        data.Build();
        benchmark::DoNotOptimize(data.Vertices().data());
    }
    // The allocation count is read before the counters below are filled, as adding entries to
    // their map allocates too.
    bench::ReportAllocations(state, allocations.Count());
    // Canvas layouts per frame: one while anything moves, none when nothing does.
    state.counters["layouts/frame"] = benchmark::Counter(Canvas::LayoutCount() - layoutsBefore, benchmark::Counter::kAvgIterations);
    state.counters["elements"] = hud.elements;
    state.counters["texts"] = hud.texts;
    state.counters["vertices"] = static_cast<double>(data.Vertices().size());
    // A value of 1 shows that the held pointer really hit the UI, so the raycast did its full
    // work.
    state.counters["overUI"] = over ? 1 : 0;
    // This state is static and outlives the local objects. The benchmark library may call the
    // function several times, and each call has to start afresh.
    Canvas::ResetForTests();
    UIEventSystem::Reset();
    Screen::Reset();
}
void BM_UIFrame(benchmark::State& state) { RunUIFrame(state, false); }
// Set against BM_UIFrame, this shows how much of a frame's cost comes from movement.
void BM_UIFrameStill(benchmark::State& state) { RunUIFrame(state, true); }
BENCHMARK(BM_UIFrame);
BENCHMARK(BM_UIFrameStill);

} // namespace
