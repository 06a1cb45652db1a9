/*
 * Computes the wait before each frame from a running due time; a non-positive rate gives a zero
 * period.
 */
#include "engine/time/FrameCap.h"

namespace engine {

FrameCap::FrameCap(double start, double framesPerSecond)
    : _period(framesPerSecond > 0.0 ? 1.0 / framesPerSecond : 0.0), _due(start) {}

double FrameCap::WaitBeforeNextFrame(double now) {
    _due += _period;
    if (_due <= now) {
        _due = now;
        return 0.0;
    }
    return _due - now;
}

} // namespace engine
