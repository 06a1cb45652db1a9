/*
 * Counts frames against real time and shows the rate on a small overlay. Start fills the table of
 * number texts, settles the rectangle and only then builds the labels, which take their positions,
 * font size and texts from those fields. From then on each Update adds a frame, and once the
 * interval has passed it points _fpsText at a table entry and refreshes the rate label.
 */
#include "devtools/FPSSimple.h"

#include <algorithm>
#include <cmath>

#include "engine/render/GraphicsDevice.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"

namespace Velto::FPS {

namespace {

// _fpsText points here until the first reading, so FpsText() and BuildOverlay can dereference it
// at once.
const std::string NO_READING;

/// Above every screen of the game, the ad overlays included.
constexpr int OVERLAY_SORT_ORDER = 10000;

/// A label of the overlay: a child of parent, placed by its top-left corner in pixels from the
/// top-left of the screen (scale: canvas units per pixel).
engine::UIText* Label(const char* name, engine::Transform* parent, float x, float y, float width, float height,
                      float unitsPerPixel) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->transform->SetParent(parent, false);
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->pivot = {0.0f, 1.0f};
    // Canvas y grows upwards from the top-left anchor, hence the minus: at 0.5 units per pixel,
    // pixel (10, 20) lands at (5, -10).
    rect->Place({0.0f, 1.0f}, {x * unitsPerPixel, -y * unitsPerPixel}, {width * unitsPerPixel, height * unitsPerPixel});
    auto* text = object->AddComponent<engine::UIText>();
    text->alignment = engine::UITextAlign::Left;
    text->verticalAlignment = engine::UITextVerticalAlign::Top;
    text->outline = true;
    return text;
}

} // namespace

FPSSimple::FPSSimple(bool dontDestroy, bool rightAlign)
    : _dontDestroy(dontDestroy), _rightAlign(rightAlign), _fpsText(&NO_READING) {}

void FPSSimple::Start() {
    // Entry i is the text of i. _fpsText points into this table, so it must not grow or be
    // refilled once readings begin.
    _fpsTextCache.reserve(static_cast<std::size_t>(_maxFps) + 1);
    for (int i = 0; i <= _maxFps; ++i) _fpsTextCache.push_back(std::to_string(i));
    _defaultStyle.fontSize = _drawFontSize;
    _fpsStyle.fontSize = _drawFontSize;
    _defaultStyle.textColor = engine::Color::White();
    _graphicsDevice = engine::GraphicsDevice::Name();
    if (_dontDestroy) gameObject->GetScene()->DontDestroyOnLoad(gameObject->transform->Root()->gameObject);
    // Mirrors the left margin: on a screen 1920 pixels wide, x becomes 1920 - 10 - 160 = 1750.
    if (_rightAlign) _drawRect.x = static_cast<float>(engine::Screen::Width()) - _drawRect.x - _drawRect.width;
    BuildOverlay();
}

void FPSSimple::Update() {
    _frames += 1;
    const float now = engine::Time::RealTime();
    if (now <= _lastInterval + _updateInterval) return;
    // 31 frames in 0.52 s give 59. The text is clamped to the table, so 120 reads "99", while the
    // colour is chosen by the unclamped rate.
    const int fps = static_cast<int>(std::floor(static_cast<float>(_frames) / (now - _lastInterval)));
    _fpsText = &_fpsTextCache[static_cast<std::size_t>(std::clamp(fps, 0, _maxFps))];
    _frames = 0;
    // The first match wins, so the order must be fast to slow: 59 fails 60 and takes the green of
    // 45. A rate above no threshold keeps the last colour.
    for (const ColorScheme& scheme : coloring) {
        if (scheme.higherThanFPS < fps) {
            _fpsStyle.textColor = scheme.color;
            break;
        }
    }
    _lastInterval = engine::Time::RealTime();
    if (_rateLabel) {
        _rateLabel->text = *_fpsText; // a short text: it fits the label's own storage
        _rateLabel->color = _fpsStyle.textColor;
    }
}

void FPSSimple::BuildOverlay() {
    auto* rect = gameObject->GetComponent<engine::RectTransform>();
    if (!rect) rect = gameObject->AddComponent<engine::RectTransform>();
    // A canvas already on the object is kept, with its own sort order.
    if (!gameObject->GetComponent<engine::Canvas>()) gameObject->AddComponent<engine::Canvas>()->sortOrder = OVERLAY_SORT_ORDER;
    const float unitsPerPixel = 1.0f / engine::Canvas::ScaleFactor(engine::Screen::Width(), engine::Screen::Height());
    const float row = static_cast<float>(_drawFontSize) * 1.25f;
    const float fontUnits = static_cast<float>(_drawFontSize) * unitsPerPixel;
    const Rect& r = _drawRect;
    _deviceLabel = Label("GraphicsDevice", transform, r.x, r.y, r.width, row, unitsPerPixel);
    _deviceLabel->text = _graphicsDevice;
    _fpsLabel = Label("FPS", transform, r.x, r.y + row, r.width * 0.35f, row, unitsPerPixel);
    _fpsLabel->text = "FPS:";
    _rateLabel = Label("Rate", transform, r.x + r.width * 0.35f, r.y + row, r.width * 0.65f, row, unitsPerPixel);
    _rateLabel->text = *_fpsText;
    for (engine::UIText* label : {_deviceLabel, _fpsLabel, _rateLabel}) {
        label->fontSize = fontUnits;
        label->color = _defaultStyle.textColor;
    }
    _rateLabel->color = _fpsStyle.textColor;
}

} // namespace Velto::FPS
