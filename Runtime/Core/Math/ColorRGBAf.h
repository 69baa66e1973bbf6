#pragma once
// Colour as four floats; serialized under the name shared with ColorRGBA32.
struct ColorRGBAf
{
    float r = 0, g = 0, b = 0, a = 0;
    bool operator==(const ColorRGBAf&) const = default;

    static const char* GetTypeString() { return "ColorRGBA"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(r, "r");
        transfer.Transfer(g, "g");
        transfer.Transfer(b, "b");
        transfer.Transfer(a, "a");
    }
};
