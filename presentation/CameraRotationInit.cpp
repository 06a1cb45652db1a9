/*
 * Applies the configured angles once, in Awake; nothing here touches the rotation afterwards.
 */
#include "presentation/CameraRotationInit.h"

#include "engine/scene/Transform.h"

void CameraRotationInit::Awake() { transform->SetEulerAngles(startAngles); }
