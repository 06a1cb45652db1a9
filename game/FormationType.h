#pragma once
// Shapes in which an enemy group stands.
#include <cstdint>

enum class FormationType : std::int32_t {
    Circle = 0,
    Rectangle = 1,
    Triangle = 2,
};

/// The enumerator's own name ("Circle"), as level dumps print it; "Unknown" for a value
/// outside the enumeration.
const char* ToString(FormationType value);
