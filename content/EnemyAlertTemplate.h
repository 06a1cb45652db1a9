#pragma once
// The alert volume: a sphere trigger on the alert layer (it touches enemies only) with an
// EnemyAlert. It starts switched off; the manager switches it on where an alert happens, or keeps
// it on as the moving alert around the hero.
#include "engine/scene/Template.h"

namespace content {

engine::Template EnemyAlertTemplate();

} // namespace content
