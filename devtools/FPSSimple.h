#pragma once
// A frame-rate overlay for those who tune the game: the graphics interface's name over a row
// "FPS:" and the rate, read every half second and coloured from fast to slow. Drawn with the UI
// toolkit on a canvas of its own above every other; rates come from texts made once, so a
// reading builds no text.
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {
class UIText;
}

namespace Velto::FPS {

class FPSSimple : public engine::Component {
public:
    /// A screen rectangle in pixels, origin at the top-left corner.
    struct Rect {
        float x = 0.0f;
        float y = 0.0f;
        float width = 0.0f;
        float height = 0.0f;
    };
    struct ColorScheme {
        engine::Color color;
        int higherThanFPS = 0; ///< the colour is for rates above this
    };
    struct TextStyle {
        int fontSize = 0;        ///< pixels
        engine::Color textColor; ///< colour of the text
    };

    explicit FPSSimple(bool dontDestroy = false, bool rightAlign = false);

    /// Fast to slow; the first entry whose threshold is below the rate colours it.
    std::vector<ColorScheme> coloring{
        {{192.0f / 255.0f, 1.0f, 1.0f, 1.0f}, 60}, {engine::Color::Green(), 45}, {engine::Color::Yellow(), 30},
        {{1.0f, 0.6f, 0.0f, 1.0f}, 15},           {engine::Color::Red(), 0}};

    const std::string& GraphicsDevice() const { return _graphicsDevice; }
    /// The rate as shown, "0" to the highest shown; empty before the first reading.
    const std::string& FpsText() const { return *_fpsText; }
    const TextStyle& DefaultStyle() const { return _defaultStyle; }
    const TextStyle& FpsStyle() const { return _fpsStyle; }
    const Rect& DrawRect() const { return _drawRect; }

protected:
    void Start() override;
    void Update() override;

private:
    /// The labels inside the rectangle, on their own canvas.
    void BuildOverlay();

    bool _dontDestroy;
    float _updateInterval = 0.5f; ///< seconds of real time between readings
    int _maxFps = 99;             ///< highest rate shown
    Rect _drawRect{10.0f, 20.0f, 160.0f, 60.0f};
    bool _rightAlign;
    int _drawFontSize = 20;       ///< pixels
    int _frames = 0;              ///< frames since the last reading
    float _lastInterval = 0.0f;   ///< real time of the last reading, seconds
    std::string _graphicsDevice;
    const std::string* _fpsText;  ///< one of the cached texts
    TextStyle _defaultStyle;
    TextStyle _fpsStyle;
    std::vector<std::string> _fpsTextCache; ///< "0" to the text of _maxFps
    engine::UIText* _deviceLabel = nullptr;
    engine::UIText* _fpsLabel = nullptr;
    engine::UIText* _rateLabel = nullptr;
};

} // namespace Velto::FPS
