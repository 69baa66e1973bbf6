#pragma once
// DivivUvozev.Mathf: single-precision helpers; trigonometry and powers run in
// double precision and are rounded to float. Float-to-int conversions clamp to
// the int range and give 0 for NaN.
#include <cstdint>
#include "Platform/ScriptRuntime/Array.h"

namespace DivivUvozev
{
struct Mathf
{
    static float Sin(float f);
    static float Cos(float f);
    static float Asin(float f);
    static float Atan2(float y, float x);
    static float Pow(float f, float p);
    static float Log(float f, float p);  // ln f / ln p; -0 becomes +0
    static float Sqrt(float f);
    static float Abs(float f);
    static int32_t Abs(int32_t i) { return i < 0 ? static_cast<int32_t>(0u - static_cast<uint32_t>(i)) : i; }
    static float Min(float a, float b) { return a < b ? a : b; }
    static int32_t Min(int32_t a, int32_t b) { return a < b ? a : b; }
    static float Max(float a, float b) { return a > b ? a : b; }
    static int32_t Max(int32_t a, int32_t b) { return a > b ? a : b; }
    // Raises the null-reference error for a null array; 0 for an empty one.
    static float Max(System::ArrayOf<float> values);
    static float Clamp(float value, float min, float max) { return value < min ? min : (value > max ? max : value); }
    static int32_t Clamp(int32_t value, int32_t min, int32_t max) { return value < min ? min : (value > max ? max : value); }
    static float Clamp01(float value) { return value < 0 ? 0.0f : (value > 1 ? 1.0f : value); }
    static float Lerp(float from, float to, float t) { return from + (to - from) * Clamp01(t); }
    static float InverseLerp(float from, float to, float value);
    static float SmoothStep(float from, float to, float t);
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                            float deltaTime);
    static float Repeat(float t, float length);
    static bool Approximately(float a, float b);
    static float Sign(float f) { return f < 0 ? -1.0f : 1.0f; }
    static float Floor(float f);
    static float Round(float f);  // halves away from zero
    static int32_t FloorToInt(float f);
    static int32_t CeilToInt(float f);
    static int32_t RoundToInt(float f);
};
} // namespace DivivUvozev
