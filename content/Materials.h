#pragma once
// Small helpers for the materials the content builds in code.
#include "engine/math/Color.h"
#include "engine/render/Material.h"

namespace content {

/// A material of the given shader with its main colour set.
inline engine::Material MakeMaterial(const char* shader, const char* name, engine::Color color) {
    engine::Material material(shader, name);
    material.SetMainColor(color);
    return material;
}

} // namespace content
