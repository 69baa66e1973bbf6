/*
 * Provides the four-component vector, with w counted in dot products, lengths, distances and
 * comparisons. It converts implicitly to and from Vector3, so either type can be passed where the
 * other is expected.
 */
#pragma once
// DivivUvozev.Vector4: laid out as the engine's Vector4f; == is approximate.
#include <cmath>
#include <cstdint>
#include "ScriptAPI/Math/Vector3.h"

namespace DivivUvozev
{
struct Vector4
{
    float x = 0, y = 0, z = 0, w = 0;

    static constexpr float kEpsilon = 1e-5f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // A trip through Vector3 and back therefore resets w to 0.
    constexpr Vector4(const Vector3& v) : x(v.x), y(v.y), z(v.z), w(0) {}  // op_Implicit
    constexpr operator Vector3() const { return {x, y, z}; }                // w is dropped

    // Raises IndexOutOfRangeException "Invalid Vector4 index!" outside 0 to 3.
    float& operator[](int index);
    float operator[](int index) const { return const_cast<Vector4&>(*this)[index]; }

    static float Dot(Vector4 a, Vector4 b) { return ((a.x * b.x + a.y * b.y) + a.z * b.z) + a.w * b.w; }
    // Lengths go through Dot, so (1, 2, 2, 4) has squared length 25 and length 5.
    static float SqrMagnitude(Vector4 v) { return Dot(v, v); }
    static float Magnitude(Vector4 v) { return std::sqrt(Dot(v, v)); }
    float sqrMagnitude() const { return Dot(*this, *this); }
    static float Distance(Vector4 a, Vector4 b) { return Magnitude({a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}); }
    static Vector4 zero() { return {}; }

    bool Equals(System::Object* other) const;
    int32_t GetHashCode() const;
    Ref<System::String> ToString() const;
};

// Of the arithmetic operators, - and / are the ones overloaded here. With no other overload in
// scope, a + b or a scaling by * converts to Vector3 and loses w.
inline Vector4 operator-(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
inline Vector4 operator/(Vector4 v, float d) { return {v.x / d, v.y / d, v.z / d, v.w / d}; }
inline bool operator==(Vector4 a, Vector4 b) { return Vector4::SqrMagnitude(a - b) < 9.99999944e-11f; }
} // namespace DivivUvozev
