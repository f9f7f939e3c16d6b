/*
 * Component-wise float arithmetic with nothing checked: dividing by zero gives infinities or NaN
 * rather than an error. The vector helpers build on one another, so distance() goes through
 * subtraction and length(), and normalized() through length() and division. Functions that need a
 * square root or std::isfinite are not constexpr, and the angleBetween() overloads are defined in
 * Vector.cpp. Equality compares components exactly, without a tolerance, so a value holding a NaN
 * does not even equal itself.
 */
#pragma once
// Small value types for positions, directions and screen points. World axes: x right, y up, z forward.
#include <cmath>

namespace offroad {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr bool operator==(const Vec2&) const = default;
  float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  constexpr Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(const Vec3& o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vec3& operator-=(const Vec3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  constexpr bool operator==(const Vec3&) const = default;

  float length() const { return std::sqrt(x * x + y * y + z * z); }
  // Skips the square root, so compare it with a squared limit: (3, 0, 4) gives 25 where length()
  // gives 5.
  constexpr float sqrLength() const { return x * x + y * y + z * z; }
  /// Unit vector in the same direction; zero for a (near) zero vector.
  Vec3 normalized() const {
    const float l = length();
    // The cutoff keeps a tiny length from blowing up the division; a NaN length fails the
    // comparison too and also yields zero.
    return l > 1e-6f ? *this / l : Vec3{};
  }
  bool isFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }

  static constexpr Vec3 zero() { return {0, 0, 0}; }
  static constexpr Vec3 one() { return {1, 1, 1}; }
  static constexpr Vec3 up() { return {0, 1, 0}; }
  static constexpr Vec3 right() { return {1, 0, 0}; }
  static constexpr Vec3 forward() { return {0, 0, 1}; }
};

constexpr Vec3 operator*(float s, const Vec3& v) { return v * s; }
constexpr float dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// Perpendicular to both inputs; swapping them flips the sign, and parallel inputs give zero. With
// these axes right x up is forward: (1, 0, 0) x (0, 1, 0) = (0, 0, 1).
constexpr Vec3 cross(const Vec3& a, const Vec3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float distance(const Vec3& a, const Vec3& b) { return (a - b).length(); }
constexpr Vec3 scale(const Vec3& a, const Vec3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
/// Unsigned angle between two directions, in degrees (0..180).
float angleBetween(const Vec3& a, const Vec3& b);
// Lifts both vectors into the z = 0 plane, so the result is unsigned too and does not tell which
// way to turn.
float angleBetween(Vec2 a, Vec2 b);

struct Vec4 {
  float x = 0, y = 0, z = 0, w = 0;
  constexpr bool operator==(const Vec4&) const = default;
};

/// Linear colour, components 0..1.
struct Color {
  // Starts as opaque white, unlike Vec4, which starts at all zeros.
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
};

/// Axis-aligned rectangle. GUI rectangles have their origin at the top left with y down.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr bool operator==(const Rect&) const = default;
  // The left and top edges belong to the rectangle, the right and bottom ones do not, so a point
  // on the shared edge of two neighbours hits just one. With x = 0 and width = 10, 0 is inside and
  // 10 is outside.
  constexpr bool contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  constexpr Vec2 center() const { return {x + width / 2, y + height / 2}; }
  /// The two share some area (touching edges do not count).
  constexpr bool overlaps(const Rect& o) const {
    return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
  }
};

}  // namespace offroad
