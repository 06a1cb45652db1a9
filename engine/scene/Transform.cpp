/*
 * Derives each object's world placement from the local values along its parent chain and caches it
 * until something above moves. Setters store a local value, converting through the parent when
 * given a world one, and MarkWorldDirty then flags the subtree. Nothing is recomputed until a
 * getter asks, when UpdateWorld refreshes the chain from the top down. Parent link and child list
 * change together, and every change of parent or sibling order raises the shared hierarchy
 * counter.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <iterator>

#include "engine/log/Log.h"
#include "engine/math/Matrix4x4.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {
// A flattened axis (scale 0) inverts to 0, so conversions into local space give 0 there instead of
// infinity or NaN.
float SafeInverse(float v) { return v == 0.0f ? 0.0f : 1.0f / v; }
Vector3 InverseScale(Vector3 s) { return {SafeInverse(s.x), SafeInverse(s.y), SafeInverse(s.z)}; }
// The rotation of a vector, spelled out here as Quaternion's own operator does it (same steps,
// same result) so that the world placement walk, run for every moving object each frame, does
// not call out for it.
inline Vector3 Rotated(Quaternion q, Vector3 v) {
    // Holds for unit quaternions only. A quarter turn about z (z = w = 0.7071) takes (1, 0, 0) to
    // t = (0, 1.414, 0), and the sum (1, 0, 0) + (0, 1, 0) + (-1, 0, 0) gives (0, 1, 0).
    const Vector3 u{q.x, q.y, q.z};
    const Vector3 t = 2.0f * Vector3::Cross(u, v);
    return v + q.w * t + Vector3::Cross(u, t);
}
} // namespace

void Transform::MarkWorldDirty() {
    // UpdateWorld cleans ancestors before a child, so a dirty node has no clean one beneath it.
    // hasChanged is tested too, because it may have been cleared while the placement was still
    // dirty.
    if (_worldDirty && hasChanged) return; // the subtree below is already marked
    _worldDirty = true;
    hasChanged = true;
    ++_worldVersion;
    for (Transform* child : _children) child->MarkWorldDirty();
}

void Transform::UpdateWorld() const {
    if (!_worldDirty) return;
    if (_parent) {
        // The parent comes first, since the lines below read its cached fields directly.
        _parent->UpdateWorld();
        _worldRotation = _parent->_worldRotation * _localRotation;
        // With an unrotated parent at x = 10 and scale 2, a local x of 3 lands at 10 + 2 * 3 = 16.
        _worldPosition = _parent->_worldPosition + Rotated(_parent->_worldRotation, Vector3::Scale(_parent->_worldScale, _localPosition));
        _worldScale = Vector3::Scale(_parent->_worldScale, _localScale);
    } else {
        _worldRotation = _localRotation;
        _worldPosition = _localPosition;
        _worldScale = _localScale;
    }
    _worldDirty = false;
}

void Transform::DetachFromParent() {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    // Looked for from the end: a tree is taken down last child first, and new children are
    // usually the ones that leave again, so this stays one step where a parent has thousands.
    const auto found = std::find(siblings.rbegin(), siblings.rend(), this);
    // base() points one element past the one found, hence the step: in {A, B, C} with B found,
    // found.base() is at C and std::next(found).base() at B. The child must be in its parent's
    // list.
    siblings.erase(std::next(found).base());
    _parent = nullptr;
    MarkHierarchyChanged();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    // Without children this object's subtree is itself alone: no walk up from the new parent.
    if (parent && (parent == this || (!_children.empty() && parent->IsChildOf(this)))) {
        Log::Error("Cannot parent '", gameObject->Name(), "' under its own descendant");
        return;
    }
    // Read before the links change, as OnParentChanged is handed the state from before the move.
    bool wasActive = gameObject->ActiveInHierarchy();
    // The old world placement matters only when it is kept: every object made under a parent
    // comes here with the local placement kept, and would otherwise walk its chain for nothing.
    Vector3 worldPosition;
    Quaternion worldRotation;
    Vector3 worldScale;
    if (worldPositionStays) GetWorldPlacement(worldPosition, worldRotation, worldScale);

    DetachFromParent();
    _parent = parent;
    if (parent) parent->_children.push_back(this);
    MarkHierarchyChanged();

    if (worldPositionStays) {
        if (parent) {
            Quaternion inverseParent = Quaternion::Inverse(parent->Rotation());
            _localRotation = inverseParent * worldRotation;
            // Undoes the parent's placement in reverse: offset, rotation, scale. Under an
            // unrotated parent at x = 10 with scale 2, a world x of 14 becomes (14 - 10) * 0.5 =
            // 2, and a world scale of 1 becomes 0.5.
            _localPosition = Vector3::Scale(InverseScale(parent->LossyScale()), inverseParent * (worldPosition - parent->Position()));
            _localScale = Vector3::Scale(InverseScale(parent->LossyScale()), worldScale);
        } else {
            _localRotation = worldRotation;
            _localPosition = worldPosition;
            _localScale = worldScale;
        }
    }
    _worldDirty = false; // force the walk: the subtree's world placement depends on the new parent
    MarkWorldDirty();
    gameObject->OnParentChanged(wasActive);
}

int Transform::SiblingIndex() const {
    if (!_parent) return 0;
    const auto& siblings = _parent->_children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetAsFirstSibling() {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    // Rotates only the range up to this child, so the others keep their order: moving C in {A, B,
    // C, D} gives {C, A, B, D}.
    std::rotate(siblings.begin(), std::find(siblings.begin(), siblings.end(), this), std::find(siblings.begin(), siblings.end(), this) + 1);
    MarkHierarchyChanged();
}

void Transform::SetAsLastSibling() {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    auto it = std::find(siblings.begin(), siblings.end(), this);
    std::rotate(it, it + 1, siblings.end());
    MarkHierarchyChanged();
}

// Takes the first child of the matching name at each step and never backs up: if two children are
// called a and only the second holds b, "a/b" gives null. An empty path gives this object.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->_children) {
            if (child->gameObject->Name() == name) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

// An object counts as its own child here; a null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == ancestor) return true;
    return false;
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return t;
}

void Transform::SetLocalPosition(Vector3 position) {
    _localPosition = position;
    MarkWorldDirty();
}

void Transform::SetLocalRotation(Quaternion rotation) {
    _localRotation = Quaternion::Normalize(rotation);
    MarkWorldDirty();
}

void Transform::SetLocalScale(Vector3 scale) {
    _localScale = scale;
    MarkWorldDirty();
}

Vector3 Transform::Position() const {
    UpdateWorld();
    return _worldPosition;
}

Quaternion Transform::Rotation() const {
    UpdateWorld();
    return _worldRotation;
}

Vector3 Transform::LossyScale() const {
    UpdateWorld();
    return _worldScale;
}

void Transform::GetWorldPlacement(Vector3& position, Quaternion& rotation, Vector3& scale) const {
    UpdateWorld();
    position = _worldPosition;
    rotation = _worldRotation;
    scale = _worldScale;
}

void Transform::SetPosition(Vector3 position) {
    _localPosition = _parent ? _parent->InverseTransformPoint(position) : position;
    MarkWorldDirty();
}

void Transform::SetRotation(Quaternion rotation) {
    rotation = Quaternion::Normalize(rotation);
    _localRotation = _parent ? Quaternion::Inverse(_parent->Rotation()) * rotation : rotation;
    MarkWorldDirty();
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

void Transform::Translate(Vector3 translation, Space relativeTo) {
    // Only rotation is applied, so the object's scale does not stretch the distance.
    if (relativeTo == Space::Self) translation = TransformDirection(translation);
    SetPosition(Position() + translation);
}

void Transform::Rotate(Vector3 eulerDegrees, Space relativeTo) {
    Quaternion delta = Quaternion::Euler(eulerDegrees);
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the object's own axes, on the left about the
        // world's.
        SetLocalRotation(_localRotation * delta);
    } else {
        SetRotation(delta * Rotation());
    }
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp) {
    Vector3 direction = worldPosition - Position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it is.
    if (direction.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

Vector3 Transform::TransformPoint(Vector3 localPoint) const {
    UpdateWorld();
    return _worldPosition + _worldRotation * Vector3::Scale(_worldScale, localPoint);
}

Vector3 Transform::InverseTransformPoint(Vector3 worldPoint) const {
    UpdateWorld();
    return Vector3::Scale(InverseScale(_worldScale), Quaternion::Inverse(_worldRotation) * (worldPoint - _worldPosition));
}

Vector3 Transform::InverseTransformDirection(Vector3 worldDirection) const {
    return Quaternion::Inverse(Rotation()) * worldDirection;
}

Vector3 Transform::TransformVector(Vector3 localVector) const {
    UpdateWorld();
    return _worldRotation * Vector3::Scale(_worldScale, localVector);
}

Matrix4x4 Transform::LocalToWorldMatrix() const {
    UpdateWorld();
    return Matrix4x4::TRS(_worldPosition, _worldRotation, _worldScale);
}

} // namespace engine
