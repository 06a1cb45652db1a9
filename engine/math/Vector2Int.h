#pragma once
// A 2-vector of ints: cells of the level grid (grid y maps to world z).
#include <cstddef>
#include <functional>

namespace engine {

struct Vector2Int {
    int x = 0;
    int y = 0;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(int x, int y) : x(x), y(y) {}

    static constexpr Vector2Int Zero() { return {0, 0}; }
    static constexpr Vector2Int One() { return {1, 1}; }
    static constexpr Vector2Int Up() { return {0, 1}; }
    static constexpr Vector2Int Down() { return {0, -1}; }
    static constexpr Vector2Int Left() { return {-1, 0}; }
    static constexpr Vector2Int Right() { return {1, 0}; }

    constexpr Vector2Int operator-() const { return {-x, -y}; }
    constexpr Vector2Int& operator+=(Vector2Int o) { x += o.x; y += o.y; return *this; }
    constexpr Vector2Int& operator-=(Vector2Int o) { x -= o.x; y -= o.y; return *this; }
};

constexpr Vector2Int operator+(Vector2Int a, Vector2Int b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vector2Int operator-(Vector2Int a, Vector2Int b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vector2Int operator*(Vector2Int v, int s) { return {v.x * s, v.y * s}; }
constexpr Vector2Int operator*(int s, Vector2Int v) { return {v.x * s, v.y * s}; }
constexpr bool operator==(Vector2Int a, Vector2Int b) { return a.x == b.x && a.y == b.y; }
constexpr bool operator!=(Vector2Int a, Vector2Int b) { return !(a == b); }

/// Hash for unordered containers keyed by grid cell.
struct Vector2IntHash {
    std::size_t operator()(Vector2Int v) const noexcept {
        // Pack both coordinates into 64 bits, then let the standard hash spread them.
        const auto packed = (static_cast<unsigned long long>(static_cast<unsigned int>(v.x)) << 32) |
                            static_cast<unsigned int>(v.y);
        return std::hash<unsigned long long>{}(packed);
    }
};

} // namespace engine
