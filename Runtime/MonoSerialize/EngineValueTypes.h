#pragma once
// Plain engine value types that script value types are copied into in
// place, field for field.
#include <cstdint>

struct Vector2f
{
    float x = 0, y = 0;
    bool operator==(const Vector2f&) const = default;
};

struct Vector4f
{
    float x = 0, y = 0, z = 0, w = 0;
    bool operator==(const Vector4f&) const = default;
};

struct Rectf
{
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Rectf&) const = default;
};

struct ColorRGBAf
{
    float r = 0, g = 0, b = 0, a = 0;
    bool operator==(const ColorRGBAf&) const = default;
};

struct ColorRGBA32
{
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const ColorRGBA32&) const = default;
};

struct BitField
{
    std::uint32_t m_Bits = 0;
    bool operator==(const BitField&) const = default;
};
