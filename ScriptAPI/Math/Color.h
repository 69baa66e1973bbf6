/*
 * Defines a float colour and a byte colour that convert implicitly into each other. Going to bytes
 * clamps and truncates each channel, while going back divides by 255, so a trip through Color32
 * loses precision.
 */
#pragma once
// DivivUvozev.Color (float RGBA) and Color32 (byte RGBA): laid out as
// ColorRGBAf and ColorRGBA32. The channels are not clamped.
#include <cstdint>
#include "ScriptAPI/Math/Vector4.h"

namespace DivivUvozev
{
struct Color
{
    // A default Color has alpha 0, unlike one built from three floats, which gets alpha 1.
    float r = 0, g = 0, b = 0, a = 0;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr Color(float r_, float g_, float b_) : r(r_), g(g_), b(b_), a(1) {}
    constexpr operator Vector4() const { return {r, g, b, a}; }

    static Color white() { return {1, 1, 1, 1}; }
    static Color black() { return {0, 0, 0, 1}; }
    static Color red() { return {1, 0, 0, 1}; }
    static Color green() { return {0, 1, 0, 1}; }
    static Color blue() { return {0, 0, 1, 1}; }
    static Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    // Not pure red plus green: green is about 0.922 and blue about 0.016.
    static Color yellow() { return {1, 235.0f / 255.0f, 4.0f / 255.0f, 1}; }

    static Color Lerp(Color a, Color b, float t)
    {
        // Clamping t keeps the result between a and b. A NaN passes both comparisons and reaches
        // the channels.
        t = t < 0 ? 0.0f : (t > 1 ? 1.0f : t);
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }

    bool Equals(System::Object* other) const;
    int32_t GetHashCode() const;
    Ref<System::String> ToString() const;
};

// Alpha is scaled too, so white times 0.5 has alpha 0.5.
inline Color operator*(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a * f}; }

struct Color32
{
    uint8_t r = 0, g = 0, b = 0, a = 0;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    // Each channel: below 0 or NaN gives 0, above 1 gives 255, else c * 255 truncated.
    Color32(Color c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}
    operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    Ref<System::String> ToString() const;

private:
    static uint8_t ToByte(float c)
    {
        // Written as a negated test so that NaN is caught here as well; converting NaN to an
        // integer is undefined.
        if (!(c >= 0))
            return 0;
        // The upper test runs before the cast, which keeps the product within a byte. 0.5 gives
        // 127.5 and is stored as 127.
        return c > 1 ? uint8_t{255} : static_cast<uint8_t>(c * 255.0f);
    }
};
} // namespace DivivUvozev
