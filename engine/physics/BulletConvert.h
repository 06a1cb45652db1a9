#pragma once
// Internal to engine/physics: conversions between our math types and Bullet's. Both worlds use
// the same axes (y up) and units, so these copy components only.
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine::bullet {

inline btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform ToBt(Vector3 position, Quaternion rotation) { return btTransform(ToBt(rotation), ToBt(position)); }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

inline bool SamePlacement(Vector3 p, Quaternion q, Vector3 p2, Quaternion q2) { return p == p2 && q.Equals(q2); }

} // namespace engine::bullet
