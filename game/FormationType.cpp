/*
 * Maps each formation shape to its name, falling past the switch for other values.
 */
#include "game/FormationType.h"

const char* ToString(FormationType value) {
    switch (value) {
    case FormationType::Circle: return "Circle";
    case FormationType::Rectangle: return "Rectangle";
    case FormationType::Triangle: return "Triangle";
    }
    return "Unknown";
}
