#pragma once
#include <cmath>
#include <cstdint>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    Vec2() = default;
    Vec2(float x_, float y_) : x(x_), y(y_) {}
    Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
    bool operator==(const Vec2&) const = default;
    float Magnitude() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    Vec3() = default;
    Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
    Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    bool operator==(const Vec3&) const = default;
    Vec2 XY() const { return {x, y}; }
    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
};

} // namespace engine

namespace engine {

// The signed difference from one angle to another along the shorter way, in degrees.
inline float DeltaAngle(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

// Turns from one rotation about z towards another by the fraction t (clamped to [0, 1]),
// the shorter way round.
inline float LerpAngle(float from, float to, float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return from + DeltaAngle(from, to) * t;
}

// The rotation about z, in degrees, that faces a direction in the plane.
inline float LookAt2D(Vec2 forward) { return std::atan2(forward.y, forward.x) * 57.29577951308232f; }

// A colour channel in [0, 1] as a byte; out-of-range values are clamped first.
inline uint8_t ChannelByte(float v) {
    const float c = v > 0 ? (v < 1 ? v : 1.0f) : 0.0f;  // NaN lands on 0
    return static_cast<uint8_t>(std::lround(c * 255.0f));
}

// Colour with channels in [0, 1].
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

// An axis-aligned rectangle: x, y is its lower-left corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool operator==(const Rect&) const = default;
};

} // namespace engine
