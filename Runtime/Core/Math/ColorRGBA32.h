#pragma once
// Colour as 8 bits per channel; serialized as one word "rgba" holding the
// channels in memory order, under the name shared with ColorRGBAf.
#include <bit>
#include <cstdint>

struct ColorRGBA32
{
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const ColorRGBA32&) const = default;

    static const char* GetTypeString() { return "ColorRGBA"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        std::uint32_t word = std::bit_cast<std::uint32_t>(*this);
        transfer.Transfer(word, "rgba");
        *this = std::bit_cast<ColorRGBA32>(word);
    }
};
