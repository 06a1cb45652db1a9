/*
 * Derives view and projection matrices, screen points, rays and a frustum from a transform and the
 * lens settings. The view matrix and both point conversions share world axes cached against the
 * transform's version; the perspective conversions also share a cached tangent. Enabling adds a
 * camera to a static list that Main searches, and disabling or destruction takes it out.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/render/Screen.h"
#include "engine/scene/Transform.h"

namespace engine {
const Camera::Axes& Camera::CurrentAxes() const {
    // The version is read first: reading the placement brings it up to date.
    const std::uint64_t version = transform->WorldVersion();
    // The flag covers the first call, when a version of 0 would match the initial _axesVersion
    // before any axes were derived.
    if (_hasAxes && version == _axesVersion) return _axes;
    const Quaternion rotation = transform->Rotation();
    _axes = {transform->Position(), rotation * Vector3::Right(), rotation * Vector3::Up(), rotation * Vector3::Forward()};
    _axesVersion = version;
    _hasAxes = true;
    return _axes;
}

float Camera::TanHalfFieldOfView() const {
    // The cache starts at -1, outside the valid angles, so the first call computes; 90 degrees
    // gives tan 45 = 1.
    if (fieldOfView != _tanFieldOfView) {
        _tanHalf = Mathf::Tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
        _tanFieldOfView = fieldOfView;
    }
    return _tanHalf;
}

Camera* Camera::Main() {
    for (Camera* camera : s_cameras)
        if (camera->isMainCamera) return camera;
    return nullptr;
}

float Camera::Aspect() const { return Screen::Aspect(); }

Matrix4x4 Camera::ViewMatrix() const {
    // The inverse of the camera's rigid placement: the transposed rotation and the eye moved back.
    const Axes& axes = CurrentAxes();
    Matrix4x4 result = Matrix4x4::Identity();
    const Vector3 rows[3] = {axes.right, axes.up, axes.forward};
    for (int row = 0; row < 3; ++row) {
        result(row, 0) = rows[row].x;
        result(row, 1) = rows[row].y;
        result(row, 2) = rows[row].z;
        // A camera at (0, 0, -10) looking along +z gets 10 in the third row, so the world origin
        // lands at view depth 10.
        result(row, 3) = -Vector3::Dot(rows[row], axes.position);
    }
    return result;
}

Matrix4x4 Camera::ProjectionMatrix() const {
    if (!orthographic) return Matrix4x4::Perspective(fieldOfView, Aspect(), nearClipPlane, farClipPlane);
    const float depth = farClipPlane - nearClipPlane;
    Matrix4x4 result;
    result(0, 0) = 1.0f / (orthographicSize * Aspect());
    result(1, 1) = 1.0f / orthographicSize;
    // Maps near to -1 and far to 1: planes at 1 and 3 give scale 1 and offset -2.
    result(2, 2) = 2.0f / depth;
    result(2, 3) = -(farClipPlane + nearClipPlane) / depth;
    result(3, 3) = 1.0f;
    return result;
}

Vector3 Camera::WorldToScreenPoint(Vector3 worldPoint) const {
    const Axes& axes = CurrentAxes();
    const Vector3 offset = worldPoint - axes.position;
    const float x = Vector3::Dot(offset, axes.right), y = Vector3::Dot(offset, axes.up), depth = Vector3::Dot(offset, axes.forward);
    float ndcX, ndcY;
    if (orthographic) {
        ndcX = x / (orthographicSize * Aspect());
        ndcY = y / orthographicSize;
    } else {
        const float tanHalf = TanHalfFieldOfView();
        // A point in the camera's own plane has no projection; keep the sign and stay finite.
        const float w = Mathf::Abs(depth) < 1e-6f ? (depth < 0.0f ? -1e-6f : 1e-6f) : depth;
        // At 90 degrees and depth 10, a point 5 up gives ndcY 0.5, three quarters of the way up
        // the screen.
        ndcX = x / (w * tanHalf * Aspect());
        ndcY = y / (w * tanHalf);
    }
    return {(ndcX + 1.0f) * 0.5f * static_cast<float>(Screen::Width()), (ndcY + 1.0f) * 0.5f * static_cast<float>(Screen::Height()),
            depth};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screenPoint) const {
    const Axes& axes = CurrentAxes();
    const float ndcX = screenPoint.x / static_cast<float>(Screen::Width()) * 2.0f - 1.0f;
    const float ndcY = screenPoint.y / static_cast<float>(Screen::Height()) * 2.0f - 1.0f;
    float halfHeight = orthographicSize;
    // In perspective the half height grows with depth, so depth 0 collapses every pixel onto the
    // camera's position.
    if (!orthographic) halfHeight = screenPoint.z * TanHalfFieldOfView();
    const float x = ndcX * halfHeight * Aspect(), y = ndcY * halfHeight;
    return axes.position + axes.right * x + axes.up * y + axes.forward * screenPoint.z;
}

Ray Camera::ScreenPointToRay(Vector2 screenPoint) const {
    const Vector3 onNear = ScreenToWorldPoint(Vector3(screenPoint.x, screenPoint.y, nearClipPlane));
    if (orthographic) return Ray(onNear, transform->Forward());
    // The direction runs from the eye to the near plane, so nearClipPlane must be above 0.
    return Ray(onNear, onNear - transform->Position());
}

Frustum Camera::GetFrustum() const { return Frustum::FromMatrix(ViewProjectionMatrix()); }

// Leaves the list even if it goes without being disabled first.
Camera::~Camera() { OnDisable(); }

// Enabling again puts the camera at the back, which can change what Main returns.
void Camera::OnEnable() { s_cameras.push_back(this); }

// Does nothing when the camera is already gone, so the destructor may follow an earlier disable.
void Camera::OnDisable() { s_cameras.erase(std::remove(s_cameras.begin(), s_cameras.end(), this), s_cameras.end()); }

} // namespace engine
