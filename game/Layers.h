#pragma once
// Physics layer numbers. Actors tell what they touched by the other object's layer alone, so
// every collider a template builds must sit on the layer named here.
struct Layers {
    static constexpr int GROUND = 9;             ///< ground cells
    static constexpr int OUTSIDE = 10;           ///< trigger volumes fencing the walkable area
    static constexpr int PLAYER = 11;            ///< the hero
    static constexpr int ENEMY = 12;             ///< live enemies
    static constexpr int DEAD = 13;              ///< the fallen hero and defeated enemies
    static constexpr int COIN = 14;
    static constexpr int MOVABLE_PROP = 15;      ///< props with rigid bodies
    static constexpr int CHECK_POINT = 16;       ///< check-point zones
    static constexpr int PLAYER_ATTACK = 17;     ///< the hero's attack volumes
    static constexpr int PLAYER_PROJECTILE = 18; ///< projectiles fired or reflected by the hero
    static constexpr int ENEMY_ATTACK = 19;
    static constexpr int ENEMY_PROJECTILE = 20;
    static constexpr int REWARD_TARGET = 23;

    struct Masks {
        /// Ground probes (fall-off checks, placement rays) hit ground cells and nothing else.
        static constexpr int GROUD_MASK = 1 << GROUND;
    };
};
