/*
 * Makes one named UI child under a parent and places its rect, the shared first step for building
 * UI trees in code.
 */
#include "content/UIElements.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace content {

engine::RectTransform* Element(const char* name, engine::Transform* parent, engine::Vector2 anchor,
                               engine::Vector2 position, engine::Vector2 size) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->Place(anchor, position, size);
    // Callers reach the new object through the rect's gameObject to add graphics or buttons.
    return rect;
}

} // namespace content
