#include "actors/Projectile.h"

void Projectile::Fire() {
    ++_firedCount;
}
