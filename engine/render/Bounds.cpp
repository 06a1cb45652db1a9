#include "engine/render/Bounds.h"

#include "engine/math/Matrix4x4.h"

namespace engine {

Bounds Bounds::FromMinMax(Vector3 min, Vector3 max) {
    Bounds bounds;
    bounds.SetMinMax(min, max);
    return bounds;
}

void Bounds::SetMinMax(Vector3 min, Vector3 max) {
    extents = (max - min) * 0.5f;
    center = min + extents;
}

void Bounds::Encapsulate(Vector3 point) { SetMinMax(Vector3::Min(Min(), point), Vector3::Max(Max(), point)); }

void Bounds::Encapsulate(const Bounds& other) {
    SetMinMax(Vector3::Min(Min(), other.Min()), Vector3::Max(Max(), other.Max()));
}

void Bounds::Expand(float amount) { extents += Vector3(amount, amount, amount); }

bool Bounds::Intersects(const Bounds& other) const {
    const Vector3 a0 = Min(), a1 = Max(), b0 = other.Min(), b1 = other.Max();
    return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
}

bool Bounds::Contains(Vector3 point) const {
    const Vector3 lo = Min(), hi = Max();
    return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z &&
           point.z <= hi.z;
}

Bounds Bounds::Transformed(const Matrix4x4& matrix) const {
    // The new half size along each world axis is the sum of the absolute projections of the
    // three rotated and scaled half axes (Arvo's method): exact for the box, no corner loop.
    Bounds result;
    result.center = matrix.MultiplyPoint3x4(center);
    const float e[3] = {extents.x, extents.y, extents.z};
    float out[3] = {0.0f, 0.0f, 0.0f};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) out[row] += Mathf::Abs(matrix(row, column)) * e[column];
    result.extents = {out[0], out[1], out[2]};
    return result;
}

} // namespace engine
