#pragma once
// A game controller's left stick and the keyboard's steering keys played as the finger: the
// stick pushed out of its dead zone (or an arrow / WASD key, or space) puts a finger down, the
// stick's deflection drags it from where it went down (strength by deflection, a full push being
// a full-speed drag), holding it charges as a held finger does, and letting the stick back to the
// centre lifts the finger, which strikes. Space held holds the finger down without steering;
// letting space go lifts it (a strike) even while steering keys are held, and the finger goes
// down again on the next frame. The confirm button (A, south; Return on the keyboard) taps the
// open panel's confirm button where the point finder says it is.
//
// It sits in front of the window's own input source and adds its pointer events to that source's
// stream, so everything that reads input (and anything that records it) sees one finger. While it
// holds the finger the mouse's pointer events are dropped, and while the mouse button is held it
// does not put the finger down: one finger at a time. No SDL here: the window feeds it states.
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "engine/input/InputSource.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace engine {

class VirtualFinger : public InputSource {
public:
    /// Stick deflection (0..1) below which the stick counts as centred: sticks rest a little off.
    static constexpr float DEAD_ZONE = 0.25f;
    /// Where the finger goes down, as fractions of the screen's width and height from its
    /// bottom-left: the middle of the lower part, over the game and clear of the HUD's buttons.
    static constexpr float ANCHOR_X = 0.5f;
    static constexpr float ANCHOR_Y = 0.3f;
    /// Drag units across the screen width, as the drag reads them: a full push drags one unit.
    static constexpr float UNITS_ACROSS = 12.0f;
    /// Frames apart within which the keys of a diagonal count as let go together: the strike
    /// goes along the diagonal, not along the key let go last.
    static constexpr int KEY_LIFT_FRAMES = 4;

    /// Where a tap confirms the open panel, in pixels (bottom-left origin); none: nothing to confirm.
    using ConfirmPointFinder = std::function<std::optional<Vector2>()>;
    /// Whether a press at this point would press a widget.
    using WidgetTest = std::function<bool(Vector2)>;

    /// inner is the window's source (not owned, may be null); its events pass through first.
    explicit VirtualFinger(InputSource* inner = nullptr) : _inner(inner) {}

    /// Asked when the confirm button is pressed; without one, confirming does nothing.
    ConfirmPointFinder confirmPointFinder;
    /// Asked before a drag's finger goes down: where it would press a widget (a panel's button
    /// under the anchor) the drag waits, so that steering never clicks anything.
    WidgetTest pressesWidget;
    /// The steering keys, space and Return act as the finger; off, the keys are only keys.
    bool keysSteer = true;

    /// The left stick, each axis -1..1, x to the right and y up on the screen.
    void SetStick(Vector2 deflection) { _stick = deflection; }
    /// Centres the stick (its controller went away); a drag it held is released on the next frame.
    void CentreStick() { _stick = Vector2(); }
    /// A key went down or up; keys the finger does not use are ignored.
    void SetKey(KeyCode key, bool down);
    /// The confirm button was pressed: the next frame taps the open panel's confirm button.
    void PressConfirm() { _confirmPending = true; }

    /// The drag the stick and the keys ask for now: direction times strength 0..1 (zero length
    /// while the finger is down without steering).
    Vector2 WantedDrag() const;
    /// The stick or the keys ask for the finger to be down.
    bool WantsFinger() const;
    /// The finger is down for the stick or the keys (not for a confirm tap).
    bool IsDragging() const { return _state == State::Dragging; }

    void Poll(std::vector<InputEvent>& events) override;

private:
    enum class State { Lifted, Dragging, Tapping };
    enum Direction { RIGHT, LEFT, UP, DOWN, DIRECTIONS };

    static Vector2 Anchor();
    /// Pixels of a full-strength drag: one drag unit.
    static float FullDragPixels();
    /// The stick's deflection, clamped to 1 (a square stick's corners reach further).
    float StickDeflection() const;
    bool AnyDirectionKey() const;
    /// Drops the inner source's pointer events while this one holds the pointer; notes the mouse.
    /// True when the mouse pressed or let go this frame.
    bool FilterInner(std::vector<InputEvent>& events, std::size_t first);
    void Emit(std::vector<InputEvent>& events, InputEventType type, Vector2 at);

    InputSource* _inner;
    Vector2 _stick;
    bool _keysHeld[DIRECTIONS][2] = {}; ///< [direction][arrow key, letter key]
    bool _spaceHeld = false;
    bool _spaceLifted = false;  ///< space went up while the finger was down: strike now
    bool _confirmPending = false;
    bool _mouseHeld = false;
    State _state = State::Lifted;
    Vector2 _position;          ///< where this finger is, pixels
    Vector2 _lastDrag;          ///< the drag of the last frame that asked for the finger
    Vector2 _dragBeforeChange;  ///< the drag before _lastDrag last changed, when the keys made both
    int _framesSinceChange = 0; ///< frames _lastDrag has stayed as it is
    bool _stickDrives = false;  ///< _lastDrag came from the stick, not the keys
};

} // namespace engine
