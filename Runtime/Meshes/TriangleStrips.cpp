/*
 * Turns strips into triangle lists through one shared walker, so that counting and both expansions
 * agree on which windows are skipped and how odd ones are wound.
 */
#include "Runtime/Meshes/TriangleStrips.h"

namespace
{
bool IsDegenerate(const uint16_t* w) { return w[0] == w[1] || w[0] == w[2] || w[1] == w[2]; }

template<class Emit> void ForEachStripTriangle(const uint16_t* strip, uint32_t count, Emit emit)
{
    // Written as k + 2 < count because count - 2 would wrap around for counts below 2.
    for (uint32_t k = 0; k + 2 < count; ++k)
    {
        const uint16_t* w = strip + k;
        if (IsDegenerate(w))
            continue;
        // The strip 0 1 2 3 gives (0, 1, 2) and then, from window (1, 2, 3), the swapped (2, 1,
        // 3).
        if (k % 2 == 0)
            emit(w[0], w[1], w[2]);
        else
            emit(w[1], w[0], w[2]);
    }
}
} // namespace

int CountTrianglesInStrip(const uint16_t* strip, uint32_t count)
{
    int triangles = 0;
    ForEachStripTriangle(strip, count, [&](uint16_t, uint16_t, uint16_t) { ++triangles; });
    return triangles;
}

void Destripify(const uint16_t* strip, uint32_t count, uint16_t* out)
{
    ForEachStripTriangle(strip, count, [&](uint16_t a, uint16_t b, uint16_t c) {
        *out++ = a;
        *out++ = b;
        *out++ = c;
    });
}

void DestripifyToInts(const uint16_t* strip, uint32_t count, std::vector<uint32_t>& out)
{
    out.reserve(out.size() + 3 * size_t(CountTrianglesInStrip(strip, count)));
    ForEachStripTriangle(strip, count, [&](uint16_t a, uint16_t b, uint16_t c) { out.insert(out.end(), {a, b, c}); });
}
