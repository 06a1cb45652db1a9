#pragma once
// A template builds an object tree (meshes, colliders, components and their tunables) under a
// root it is given; the game receives templates as field values and instantiates them.
#include <functional>
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class GameObject;
class Transform;

struct Template {
    std::string name;
    /// Fills the root (already named after the template) with children and components. It may
    /// deactivate the root; the instance then stays inactive.
    std::function<void(GameObject& root)> build;

    explicit operator bool() const { return static_cast<bool>(build); }
};

/// A new instance of the template. Awake and OnEnable of its components run after the whole tree
/// is built and placed. Without a position the root keeps the template's placement, local to the
/// parent; with one, the position and rotation are world placement.
GameObject* Instantiate(const Template& source, Transform* parent = nullptr);
GameObject* Instantiate(const Template& source, Transform* parent, Vector3 position, Quaternion rotation);
GameObject* Instantiate(const Template& source, Vector3 position, Quaternion rotation);

} // namespace engine
