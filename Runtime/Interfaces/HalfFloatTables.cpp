#include "Runtime/Interfaces/HalfFloatTables.h"

void HalfFloatTables::Build()
{
    for (int k = 0; k < 256; ++k)
    {
        const int e = k - 127;
        if (e < -24) // too small: zero
        {
            base[k] = 0x0000;
            shift[k] = 24;
        }
        else if (e < -14) // subnormal halves
        {
            base[k] = std::uint16_t(0x0400 >> (-e - 14));
            shift[k] = std::uint8_t(-e - 1);
        }
        else if (e <= 15) // normal halves
        {
            base[k] = std::uint16_t((e + 15) << 10);
            shift[k] = 13;
        }
        else if (e < 128) // overflow to infinity
        {
            base[k] = 0x7C00;
            shift[k] = 24;
        }
        else // infinity and NaN keep their top mantissa bits
        {
            base[k] = 0x7C00;
            shift[k] = 13;
        }
    }
    built = true;
}
