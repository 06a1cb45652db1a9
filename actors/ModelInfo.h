#pragma once
// Sits on a rider or enemy model: where its projectiles leave from and what draws it.
#include <vector>

#include "engine/memory/PoolAllocator.h"
#include "engine/scene/Component.h"

namespace engine {
class Renderer;
class Transform;
} // namespace engine

class ModelInfo : public engine::Component {
public:
    /// Where projectiles appear; null on models that do not shoot.
    engine::Transform* shootPoint = nullptr;
    engine::PooledVector<engine::Renderer*> renderers;
};
