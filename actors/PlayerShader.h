#pragma once
// The hero's material property: its tint by hit points goes into the main colour.
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

struct PlayerShader {
    /// Id of "_Color". A function, so the id is looked up on first use and never during static
    /// initialisation, when the property registry may not exist yet.
    static int ColorId() {
        static const int id = engine::Shader::PropertyToID(engine::Material::MAIN_COLOR);
        return id;
    }
};
