/*
 * Provides the three-component vector used by the rays, planes and quaternions, with its
 * arithmetic inline. Operations take their operands by value and return new vectors; Set and the
 * writable indexer change one in place. Slerp alone goes to the engine, through a reference-taking
 * binding defined in Vectors.cpp. Normalize and the approximate comparisons all rest on
 * SqrMagnitude.
 */
#pragma once
// DivivUvozev.Vector3: laid out as the engine's Vector3f. Arithmetic inline
// in single precision, in the script library's order of operations; == is
// approximate (squared distance below 1e-10), Equals exact.
#include <cmath>
#include <cstdint>
#include "Platform/ScriptRuntime/String.h"
#include "ScriptAPI/Math/Vector2.h"

namespace DivivUvozev
{
struct Vector3
{
    float x = 0, y = 0, z = 0;

    static constexpr float kEpsilon = 1e-5f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0) {}
    // With its counterpart below the struct, this makes Vector2 and Vector3 convert both ways
    // without a cast; going to Vector2 and back sets z to 0.
    constexpr Vector3(const Vector2& v) : x(v.x), y(v.y), z(0) {}  // op_Implicit

    void Set(float newX, float newY, float newZ) { x = newX; y = newY; z = newZ; }
    // Raises IndexOutOfRangeException "Invalid Vector3 index!" outside 0 to 2.
    float& operator[](int index);
    float operator[](int index) const { return const_cast<Vector3&>(*this)[index]; }

    static Vector3 Lerp(Vector3 a, Vector3 b, float t)
    {
        // Keeps the result from running past either end: between x 0 and 10, t = 1.5 gives 10. A
        // NaN t fails both tests and reaches the result.
        t = t < 0 ? 0.0f : (t > 1 ? 1.0f : t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    // The engine's spherical interpolation, t clamped to [0, 1].
    static Vector3 Slerp(Vector3 a, Vector3 b, float t) { return INTERNAL_CALL_Slerp(a, b, t); }
    // The references bind to Slerp's by-value parameters, so a caller can pass temporaries to
    // Slerp.
    static Vector3 INTERNAL_CALL_Slerp(Vector3& a, Vector3& b, float t);

    static Vector3 Cross(Vector3 a, Vector3 b)
    {
        // Swapping the operands flips the sign: right() crossed with up() gives (0, 0, 1), and
        // up() crossed with right() gives (0, 0, -1).
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Dot(Vector3 a, Vector3 b) { return (a.x * b.x + a.y * b.y) + a.z * b.z; }
    static float SqrMagnitude(Vector3 v) { return v.x * v.x + v.y * v.y + v.z * v.z; }
    static float Magnitude(Vector3 v) { return std::sqrt(SqrMagnitude(v)); }
    float sqrMagnitude() const { return SqrMagnitude(*this); }
    float magnitude() const { return Magnitude(*this); }
    static float Distance(Vector3 a, Vector3 b) { return Magnitude({a.x - b.x, a.y - b.y, a.z - b.z}); }
    // Zero for a length of kEpsilon or less; else three divisions by the length.
    static Vector3 Normalize(Vector3 v)
    {
        float m = Magnitude(v);
        // (3, 0, 4) has length 5 and becomes (0.6, 0, 0.8). A NaN length fails the comparison, so
        // it also yields the zero vector.
        return m > kEpsilon ? Vector3{v.x / m, v.y / m, v.z / m} : Vector3{};
    }
    Vector3 normalized() const { return Normalize(*this); }
    static Vector3 Min(Vector3 a, Vector3 b)
    {
        // Each component is chosen separately, so the result can mix a and b. When either value is
        // NaN the comparison fails and b's component is taken; Max behaves alike.
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
    }
    static Vector3 Max(Vector3 a, Vector3 b)
    {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
    }

    static Vector3 zero() { return {0, 0, 0}; }
    static Vector3 one() { return {1, 1, 1}; }
    static Vector3 forward() { return {0, 0, 1}; }
    static Vector3 back() { return {0, 0, -1}; }
    static Vector3 up() { return {0, 1, 0}; }
    static Vector3 down() { return {0, -1, 0}; }
    static Vector3 left() { return {-1, 0, 0}; }
    static Vector3 right() { return {1, 0, 0}; }

    bool Equals(System::Object* other) const;
    int32_t GetHashCode() const;
    Ref<System::String> ToString() const;
    Ref<System::String> ToString(System::String* format) const;
};

// Placed after the struct because it reads the members of a complete Vector3.
constexpr Vector2::Vector2(const Vector3& v) : x(v.x), y(v.y) {}

inline Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
inline Vector3 operator*(Vector3 v, float d) { return {v.x * d, v.y * d, v.z * d}; }
inline Vector3 operator*(float d, Vector3 v) { return {v.x * d, v.y * d, v.z * d}; }
inline Vector3 operator/(Vector3 v, float d) { return {v.x / d, v.y / d, v.z / d}; }
// Closeness does not chain: with points 0.000008 apart on a line, neighbours compare equal
// (6.4e-11), but the first and third do not (2.56e-10). A NaN component makes == false and !=
// true.
inline bool operator==(Vector3 a, Vector3 b) { return Vector3::SqrMagnitude(a - b) < 9.99999944e-11f; }
inline bool operator!=(Vector3 a, Vector3 b) { return !(Vector3::SqrMagnitude(a - b) < 9.99999944e-11f); }
} // namespace DivivUvozev
