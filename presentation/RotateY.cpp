#include "presentation/RotateY.h"

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

void RotateY::Start() {
    if (!target) target = transform;
}

void RotateY::Update() {
    target->SetLocalRotation(target->LocalRotation() *
                             engine::Quaternion::AngleAxis(speed * engine::Time::DeltaTime(), engine::Vector3::Up()));
}
