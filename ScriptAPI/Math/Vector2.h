/*
 * Provides the two-component vector and its inline arithmetic, with implicit conversion from
 * Vector3. Lengths and the approximate operators build on the squared magnitude; Equals and the
 * hash work on the separate components instead.
 */
#pragma once
// DivivUvozev.Vector2: laid out as the engine's Vector2f. Arithmetic inline
// in single precision; == is approximate (squared distance below 1e-10).
#include <cmath>
#include <cstdint>
#include "Platform/ScriptRuntime/String.h"

namespace DivivUvozev
{
// A declaration is enough for the converting constructor's parameter; its body stands in
// Vector3.h, where the type is complete, so code that converts must include that header.
struct Vector3;

struct Vector2
{
    float x = 0, y = 0;

    static constexpr float kEpsilon = 1e-5f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2(const Vector3& v);  // op_Implicit: z is dropped

    // Raises IndexOutOfRangeException "Invalid Vector2 index!" outside 0 to 1.
    float& operator[](int index);
    // Shares the range check of the writable indexer; the cast is used just to read, and a copy is
    // returned.
    float operator[](int index) const { return const_cast<Vector2&>(*this)[index]; }

    static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    float magnitude() const { return std::sqrt(x * x + y * y); }
    float sqrMagnitude() const { return x * x + y * y; }
    static float SqrMagnitude(Vector2 v) { return v.sqrMagnitude(); }

    static Vector2 zero() { return {0, 0}; }
    static Vector2 one() { return {1, 1}; }
    static Vector2 up() { return {0, 1}; }

    bool Equals(System::Object* other) const;
    int32_t GetHashCode() const;
    Ref<System::String> ToString() const;
};

inline Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
inline Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
inline Vector2 operator*(Vector2 v, float d) { return {v.x * d, v.y * d}; }
inline Vector2 operator/(Vector2 v, float d) { return {v.x / d, v.y / d}; }
// An offset of 0.000005 squares to 2.5e-11 and counts as equal; 0.00002 squares to 4e-10 and does
// not.
inline bool operator==(Vector2 a, Vector2 b) { return (a - b).sqrMagnitude() < 9.99999944e-11f; }
inline bool operator!=(Vector2 a, Vector2 b) { return !((a - b).sqrMagnitude() < 9.99999944e-11f); }
} // namespace DivivUvozev
