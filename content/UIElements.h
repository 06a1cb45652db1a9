#pragma once
// The piece every screen's tree is built from: a named child with a rect placed at an anchor.
#include "engine/math/Vector2.h"

namespace engine {
class RectTransform;
class Transform;
} // namespace engine

namespace content {

/// A new object under parent with a rect at anchor, offset by position, of size (canvas units).
engine::RectTransform* Element(const char* name, engine::Transform* parent, engine::Vector2 anchor,
                               engine::Vector2 position, engine::Vector2 size);

} // namespace content
