#pragma once
// The eye of the scene, placed by its object's transform (looking along the transform's forward,
// +z, with its up). Perspective by default; orthographic on request. Screen coordinates are
// pixels of Screen with the origin at the bottom-left corner.
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Frustum.h"
#include "engine/render/Ray.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera : public Component {
public:
    Camera() = default;
    ~Camera() override;

    float fieldOfView = 60.0f;     ///< vertical, degrees, in (0, 180)
    float nearClipPlane = 0.3f;    ///< world units, > 0
    float farClipPlane = 1000.0f;  ///< world units, > nearClipPlane
    Color backgroundColor = Color(0.19f, 0.30f, 0.47f);
    bool orthographic = false;
    float orthographicSize = 5.0f; ///< half the view height in world units when orthographic
    /// Only cameras marked main can be Main(); an overlay or UI camera clears it.
    bool isMainCamera = true;

    /// The first active and enabled camera marked main, in the order they were enabled; null if
    /// there is none.
    static Camera* Main();
    /// Active and enabled cameras in the order they were enabled.
    static const std::vector<Camera*>& AllCameras() { return s_cameras; }

    /// Width over height of the screen.
    float Aspect() const;

    /// World to view space (left-handed: x right, y up, the camera looking along +z), ignoring
    /// the transform's scale, so view depth is in world units.
    Matrix4x4 ViewMatrix() const;
    /// View space to OpenGL clip space.
    Matrix4x4 ProjectionMatrix() const;
    Matrix4x4 ViewProjectionMatrix() const { return ProjectionMatrix() * ViewMatrix(); }

    /// x and y in pixels (bottom-left origin), z = depth in front of the camera in world units.
    /// A point behind the camera has z < 0 and its x and y mean nothing.
    Vector3 WorldToScreenPoint(Vector3 worldPoint) const;
    /// The inverse: screen.z is the depth in front of the camera in world units.
    Vector3 ScreenToWorldPoint(Vector3 screenPoint) const;
    /// From the near plane through the pixel, away from the camera.
    Ray ScreenPointToRay(Vector2 screenPoint) const;
    Ray ScreenPointToRay(Vector3 screenPoint) const { return ScreenPointToRay(Vector2(screenPoint.x, screenPoint.y)); }

    Frustum GetFrustum() const;
    /// The box is at least partly inside the view volume (see Frustum::Intersects).
    bool CanSee(const Bounds& worldBounds) const { return GetFrustum().Intersects(worldBounds); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The view axes and the projection's tangent as last derived, good while the placement and
    // the field of view stay as they were: the game projects many points a frame.
    struct Axes {
        Vector3 position, right, up, forward;
    };
    const Axes& CurrentAxes() const;
    float TanHalfFieldOfView() const;

    static inline std::vector<Camera*> s_cameras;
    mutable Axes _axes;
    mutable std::uint64_t _axesVersion = 0;
    mutable bool _hasAxes = false;
    mutable float _tanFieldOfView = -1.0f; ///< the field of view _tanHalf belongs to
    mutable float _tanHalf = 0.0f;
};

} // namespace engine
