#pragma once
// Placement of a scene object: local position, rotation and scale relative to its parent, with
// the world placement derived (and cached until something above changes).
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/memory/PoolAllocator.h"
#include "engine/math/Vector3.h"

namespace engine {

class GameObject;
struct Matrix4x4;

enum class Space { World, Self };

class Transform {
public:
    explicit Transform(GameObject* owner) : gameObject(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* const gameObject;

    // Hierarchy.
    Transform* Parent() const { return _parent; }
    /// Re-parents (null = root). With worldPositionStays the world placement is kept, otherwise
    /// the local placement is. A parent inside this object's own subtree is refused.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const { return _children.at(static_cast<std::size_t>(index)); }
    const PooledVector<Transform*>& Children() const { return _children; }
    int SiblingIndex() const;
    void SetAsFirstSibling();
    void SetAsLastSibling();
    /// A descendant by name; "a/b" walks the path. Null when there is none.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;
    Transform* Root();

    // Local placement.
    Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 position);
    Quaternion LocalRotation() const { return _localRotation; }
    void SetLocalRotation(Quaternion rotation);
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 scale);
    Vector3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

    // World placement.
    Vector3 Position() const;
    void SetPosition(Vector3 position);
    Quaternion Rotation() const;
    void SetRotation(Quaternion rotation);
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);
    /// World scale as the product of the local scales up the chain (exact without skew).
    Vector3 LossyScale() const;
    /// Position(), Rotation() and LossyScale() at once.
    void GetWorldPlacement(Vector3& position, Quaternion& rotation, Vector3& scale) const;
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }

    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    /// Turns the object so that its forward axis points along direction.
    void SetForward(Vector3 direction) { SetRotation(Quaternion::LookRotation(direction, Vector3::Up())); }

    void Translate(Vector3 translation, Space relativeTo = Space::Self);
    void Rotate(Vector3 eulerDegrees, Space relativeTo = Space::Self);
    void LookAt(Vector3 worldPosition, Vector3 worldUp = Vector3::Up());

    // Conversions between this object's local space and world space.
    Vector3 TransformPoint(Vector3 localPoint) const;
    Vector3 InverseTransformPoint(Vector3 worldPoint) const;
    Vector3 TransformDirection(Vector3 localDirection) const { return Rotation() * localDirection; }
    Vector3 InverseTransformDirection(Vector3 worldDirection) const;
    Vector3 TransformVector(Vector3 localVector) const;
    Matrix4x4 LocalToWorldMatrix() const;

    /// Set whenever the world placement may have changed (also through a parent); whoever mirrors
    /// placements (physics, rendering) clears it after reading.
    bool hasChanged = true;

    /// Grows each time the world placement may have changed (also through a parent): whoever
    /// caches something derived from it can tell whether the cache is still good.
    std::uint64_t WorldVersion() const { return _worldVersion; }

    /// Grows whenever any tree changes shape: an object re-parented, re-ordered among its
    /// siblings, switched on or off, given or stripped of a component, or destroyed. A cache
    /// built from a tree's shape (the UI's layout) is good while this stays the same.
    static std::uint64_t HierarchyVersion() { return s_hierarchyVersion; }
    static void MarkHierarchyChanged() { ++s_hierarchyVersion; }

private:
    friend class GameObject;
    friend class Scene;
    void MarkWorldDirty();
    void UpdateWorld() const;
    void DetachFromParent();

    Transform* _parent = nullptr;
    PooledVector<Transform*> _children;

    Vector3 _localPosition;
    Quaternion _localRotation;
    Vector3 _localScale = Vector3::One();

    mutable bool _worldDirty = true;
    std::uint64_t _worldVersion = 0;
    static inline std::uint64_t s_hierarchyVersion = 0;
    mutable Vector3 _worldPosition;
    mutable Quaternion _worldRotation;
    mutable Vector3 _worldScale = Vector3::One();
};

} // namespace engine
