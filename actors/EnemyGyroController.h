#pragma once
// Sits on an enemy's top model next to its renderer: the top spins only while it is on screen.
#include "engine/render/VisibilityEvents.h"
#include "engine/scene/Component.h"

class GyroRotating;

class EnemyGyroController : public engine::Component, public engine::VisibilityEvents {
public:
    void OnBecameVisible() override;
    void OnBecameInvisible() override;

    GyroRotating* Rotating() const { return _rotating; }

protected:
    void Awake() override;

private:
    GyroRotating* _rotating = nullptr; ///< found among the parents when first active
};
