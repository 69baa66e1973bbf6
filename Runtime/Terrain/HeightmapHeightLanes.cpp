// Interpolated heights of four or eight points at once, lane by lane the
// one-point sums.
#include "Runtime/Base/CpuFeatures.h"
#include "Runtime/GfxDevice/Kernels/Float4.h"
#include "Runtime/Terrain/Heightmap.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

// Eight-lane vectors exist only inside AVX2 code: the lane code is inlined
// there, so its calling convention never applies. The note is given at the
// end of the unit (which compiles alone), so it stays off to the end.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace
{
// The samples at the lanes' indices, put together in registers: lane-wise
// stores read back as one vector would wait for every store first.
template<class I, int... K>
[[gnu::always_inline]] inline I SamplesAt(const std::int16_t* heights, const I& at, std::integer_sequence<int, K...>)
{
    return I{heights[at[K]]...};
}

// Every lane of GetInterpolatedHeight; F and I are float and int vectors of
// N lanes.
template<class F, class I, int N>
[[gnu::always_inline]] inline void HeightLanes(const Heightmap& map, const float* us, const float* vs, float* out)
{
    F u, v;
    std::memcpy(&u, us, sizeof(u));
    std::memcpy(&v, vs, sizeof(v));
    const F fx = u * float(map.m_Width - 1), fz = v * float(map.m_Height - 1);
    const I ix = __builtin_convertvector(fx, I), iz = __builtin_convertvector(fz, I);
    const F tx = fx - __builtin_convertvector(ix, F), tz = fz - __builtin_convertvector(iz, F);
    // Either triangle of the cell as one sum: the corner between the two,
    // and the weights in the order that triangle's sum takes them.
    const I upper = tx > tz;
    const I lastX = I{} + (map.m_Width - 1), lastZ = I{} + (map.m_Height - 1);
    const I x0Low = ix < 0 ? I{} : ix, x1Low = ix + 1 < 0 ? I{} : ix + 1;
    const I z0Low = iz < 0 ? I{} : iz, z1Low = iz + 1 < 0 ? I{} : iz + 1;
    const I x0 = x0Low > lastX ? lastX : x0Low, x1 = x1Low > lastX ? lastX : x1Low;
    const I z0 = z0Low > lastZ ? lastZ : z0Low, z1 = z1Low > lastZ ? lastZ : z1Low;
    const I xMid = upper ? x1 : x0, zMid = upper ? z0 : z1;
    // The sample indices in int lanes: a heightmap has fewer than 2^31 samples.
    const I rowLength = I{} + map.m_Height;
    const I i00 = x0 * rowLength + z0, iMid = xMid * rowLength + zMid, i11 = x1 * rowLength + z1;
    const std::int16_t* heights = map.m_Heights.data();
    const I raw00 = SamplesAt<I>(heights, i00, std::make_integer_sequence<int, N>{});
    const I rawMid = SamplesAt<I>(heights, iMid, std::make_integer_sequence<int, N>{});
    const I raw11 = SamplesAt<I>(heights, i11, std::make_integer_sequence<int, N>{});
    const float scale = map.m_Scale.y;
    const F h00 = __builtin_convertvector(raw00, F) * scale / Heightmap::kMaxHeight;
    const F hMid = __builtin_convertvector(rawMid, F) * scale / Heightmap::kMaxHeight;
    const F h11 = __builtin_convertvector(raw11, F) * scale / Heightmap::kMaxHeight;
    const F first = upper ? tx : tz, second = upper ? tz : tx;
    const F height = h00 + first * (hMid - h00) + second * (h11 - hMid);
    std::memcpy(out, &height, sizeof(height));
}

#if defined(__x86_64__)
using float8 = float __attribute__((vector_size(32)));
using int8 = std::int32_t __attribute__((vector_size(32)));

[[gnu::target("avx2")]] void Heights8(const Heightmap& map, const float* us, const float* vs, float* out)
{
    HeightLanes<float8, int8, 8>(map, us, vs, out);
}
#endif
} // namespace

void Heightmap::GetInterpolatedHeights4(const float* us, const float* vs, float* out) const
{
    if (m_Heights.empty())
    {
        std::fill_n(out, 4, 0.0f);
        return;
    }
    HeightLanes<float4, int4, 4>(*this, us, vs, out);
}

void Heightmap::GetInterpolatedHeights8(const float* us, const float* vs, float* out) const
{
    if (m_Heights.empty())
    {
        std::fill_n(out, 8, 0.0f);
        return;
    }
#if defined(__x86_64__)
    if (CpuHasAvx2())
    {
        Heights8(*this, us, vs, out);
        return;
    }
#endif
    HeightLanes<float4, int4, 4>(*this, us, vs, out);
    HeightLanes<float4, int4, 4>(*this, us + 4, vs + 4, out + 4);
}
