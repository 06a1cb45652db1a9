#pragma once
// An enemy on the path. Its behaviour (reactions, pushes, AI) arrives with the enemies work; for
// now it only marks the object that attacks and contacts report to the game controller.
#include "engine/scene/Component.h"

class Enemy : public engine::Component {};
