#include "Runtime/Terrain/DetailGrassBlock.h"

#include "Runtime/Base/Assert.h"
#include "Runtime/Core/Math/PerlinNoise.h"
#include "Runtime/Meshes/VertexData.h"
#include "Runtime/Terrain/Heightmap.h"
#include "Runtime/Terrain/HeightmapNormalCache.h"
#include "Runtime/Terrain/SinCosLanes.h"

#include <emmintrin.h>

#include <algorithm>
#include <bit>
#include <cstring>

namespace
{
constexpr int kLanes = 4;
// Offsets of the channels inside one interleaved vertex.
constexpr std::uint32_t kNormalOffset = 12, kColorOffset = 24, kUvOffset = 28;

float4 Broadcast(float value) { return float4{} + value; }

// DetailChannel in every lane: 0 below 0, 255 above 1, else the truncated
// value * 255. Clamping first gives the same bytes: max(NaN, 0) is 0, which
// is also what the one-lane conversion's overflow value leaves in its low byte.
int4 ChannelBytes(float4 value) { return __builtin_convertvector(Min4(Max4(value, float4{}), float4{} + 1.0f) * 255.0f, int4); }

// NoiseColor of the four instances, one packed colour a lane.
int4 NoiseColors(const GrassBlockPrototype& p, float4 k)
{
    const float4 dryWeight = 1.0f - k;
    int4 color{};
#pragma GCC unroll 4
    for (int c = 0; c < 4; ++c)
        color |= ChannelBytes(p.healthy[c] * k + p.dry[c] * dryWeight) << (8 * c);
    return color;
}

// Tint of one instance's colour with four prototype colours from `tints`
// (eight widened channels a half): ((c + 1) * p) >> 8 a channel.
__m128i TintFour(std::int32_t color, const std::uint16_t* tints)
{
    const __m128i instance = _mm_unpacklo_epi8(_mm_set1_epi32(color), _mm_setzero_si128());
    const __m128i plusOne = _mm_add_epi16(instance, _mm_set1_epi16(1));
    __m128i low, high;
    std::memcpy(&low, tints, 16);
    std::memcpy(&high, tints + 8, 16);
    return _mm_packus_epi16(_mm_srli_epi16(_mm_mullo_epi16(plusOne, low), 8),
                            _mm_srli_epi16(_mm_mullo_epi16(plusOne, high), 8));
}

// One instance's placement: the rotation-and-scale columns, the position,
// the uv1 lanes (in the upper two), the ground normal and the colour.
struct InstanceLanes
{
    float4 column[3];
    float4 position;
    int4 uv1;
    float4 ground;
    std::int32_t color;
};

struct BlockLanes
{
    InstanceLanes instances[kLanes];
};

void Store16(std::uint8_t* at, float4 lanes) { std::memcpy(at, &lanes, 16); }

// Each vertex of the first `written` instances as four stores in channel
// order, each spilling into the next channel before that one is written:
// position, normal, colour, then both uvs. The boxes grow point by point in
// vertex order.
template<bool IndexBox, int Corners>
[[gnu::always_inline]] inline void WriteVertices(const GrassBlockPrototype& p, const BlockLanes& lanes, int written, const GrassBlockOutput& out,
                   std::uint8_t* vertex)
{
    constexpr std::uint32_t stride = GrassBlockOutput::kStride;
    float4 low = Load3(&out.vertexBox->m_Min.x), high = Load3(&out.vertexBox->m_Max.x);
    float4 indexLow{}, indexHigh{};
    if constexpr (IndexBox)
    {
        indexLow = Load3(&out.indexBox->m_Min.x);
        indexHigh = Load3(&out.indexBox->m_Max.x);
    }
    // A prototype of four corners (the grass quad) runs with the count known.
    const int n = Corners != 0 ? Corners : p.vertexCount;
    // The prototype's arrays in locals: the vertex stores may alias anything,
    // so members would be read again after every store.
    const float4* corners = p.corners.data();
    const float4* uvs = p.uvs.data();
    const std::uint16_t* prototypeTints = p.tints.data();
#pragma GCC unroll 4
    for (int i = 0; i < written; ++i)
        for (int first = 0; first < n; first += 4)
        {
            const InstanceLanes& instance = lanes.instances[i];
            alignas(16) std::int32_t tints[4];
            const __m128i tinted = TintFour(instance.color, prototypeTints + size_t(first) * 4);
            std::memcpy(tints, &tinted, 16);
            const int count = std::min(4, n - first);
#pragma GCC unroll 4
            for (int j = 0; j < count; ++j, vertex += stride)
            {
                const float4* corner = corners + size_t(first + j) * 3;
                const float4 point =
                    instance.column[0] * corner[0] + instance.column[1] * corner[1] + instance.column[2] * corner[2] +
                    instance.position;
                Store16(vertex, point);
                Store16(vertex + kNormalOffset, instance.ground);
                std::memcpy(vertex + kColorOffset, &tints[j], 4);
                Store16(vertex + kUvOffset, std::bit_cast<float4>(std::bit_cast<int4>(uvs[first + j]) | instance.uv1));
                low = Min4(point, low);
                high = Max4(point, high);
                if constexpr (IndexBox)
                {
                    indexLow = Min4(point, indexLow);
                    indexHigh = Max4(point, indexHigh);
                }
            }
        }
    Store3(&out.vertexBox->m_Min.x, low);
    Store3(&out.vertexBox->m_Max.x, high);
    if constexpr (IndexBox)
    {
        Store3(&out.indexBox->m_Min.x, indexLow);
        Store3(&out.indexBox->m_Max.x, indexHigh);
    }
}

// SetTRS's columns of the four instances from their rotations about y
// (QuaternionToMatrix of (0, s, 0, c), every product kept) and scales.
void PlaceFour(float4 s, float4 c, float4 width, float4 height, float4 (&x)[3], float4 (&y)[3], float4 (&z)[3])
{
    const float4 qx{}, qz{};
    const float4 x2 = qx * 2.0f, y2 = s * 2.0f, z2 = qz * 2.0f;
    const float4 rotation[3][3] = {
        {1.0f - (s * y2 + qz * z2), qx * y2 - c * z2, qx * z2 + c * y2},
        {qx * y2 + c * z2, 1.0f - (qx * x2 + qz * z2), s * z2 - c * x2},
        {qx * z2 - c * y2, s * z2 + c * x2, 1.0f - (qx * x2 + s * y2)},
    };
    const float4 scale[3] = {width, height, width};
#pragma GCC unroll 4
    for (int col = 0; col < 3; ++col)
    {
        x[col] = rotation[0][col] * scale[col];
        y[col] = rotation[1][col] * scale[col];
        z[col] = rotation[2][col] * scale[col];
    }
}
} // namespace

GrassBlockPrototype::GrassBlockPrototype(const DetailPrototype& prototype)
    : vertexCount(int(prototype.vertices.size())), indexCount(int(prototype.triangles.size())),
      minWidth(prototype.minWidth), maxWidth(prototype.maxWidth), minHeight(prototype.minHeight),
      maxHeight(prototype.maxHeight), noiseSpread(prototype.noiseSpread),
      healthy{Broadcast(prototype.healthyColor.r), Broadcast(prototype.healthyColor.g),
              Broadcast(prototype.healthyColor.b), Broadcast(prototype.healthyColor.a)},
      dry{Broadcast(prototype.dryColor.r), Broadcast(prototype.dryColor.g), Broadcast(prototype.dryColor.b),
          Broadcast(prototype.dryColor.a)}
{
    for (const Vector3f& corner : prototype.vertices)
        corners.insert(corners.end(), {Broadcast(corner.x), Broadcast(corner.y), Broadcast(corner.z)});
    for (const Vector2f& uv : prototype.uvs)
        uvs.push_back(float4{uv.x, uv.y, 0.0f, 0.0f});
    // Widened colours, padded to whole groups of four vertices.
    tints.assign(size_t((vertexCount + 3) / 4) * 16, 0);
    for (size_t j = 0; j < prototype.colors.size(); ++j)
    {
        const ColorRGBA32& color = prototype.colors[j];
        const std::uint8_t channels[4] = {color.r, color.g, color.b, color.a};
        for (size_t c = 0; c < 4; ++c)
            tints[j * 4 + c] = channels[c];
    }
    for (int k = 0; k < kLanes; ++k)
        for (std::uint16_t index : prototype.triangles)
            indices.push_back(std::uint16_t(index + k * vertexCount));
}

GrassBlockOutput GrassBlockOutput::Of(const VertexData& data, std::uint16_t* indices)
{
    std::uint8_t* base = data.GetChannelPointer(0);
    const std::uint32_t offsets[5] = {0, kNormalOffset, kColorOffset, kUvOffset, kUvOffset + 8};
    for (int channel = 0; channel < 5; ++channel)
        if (base == nullptr || data.GetChannelPointer(channel) != base + offsets[channel] ||
            data.GetChannelStride(channel) != kStride || data.m_Channels[channel].format != (channel == 2 ? 2 : 0))
            return {};
    return {base, indices};
}

namespace
{
// The inputs of up to two blocks, lane 4 * b + k for instance k of block b.
struct BlockInputs
{
    alignas(16) float halfAngle[8], s[8], c[8], u[8], v[8], noiseX[8], noiseZ[8], noise[8], height[8];
    float4 ground[8];
};

// Draws one block's random numbers in the one-instance order and works out
// its rotations' half angles, its place and its noise inputs.
[[gnu::always_inline]] inline void DrawBlockInputs(const GrassBlockPrototype& p, const GrassBlockCell& cell, DetailDatabase::Random& drawn,
                     BlockInputs& in, int first)
{
    float r1[kLanes], r2[kLanes], r3[kLanes];
#pragma GCC unroll 4
    for (int k = 0; k < kLanes; ++k)
    {
        r1[k] = drawn.DrawUnit();
        r2[k] = drawn.DrawUnit();
        r3[k] = drawn.DrawUnit();
    }
#pragma GCC unroll 4
    for (int k = 0; k < kLanes; ++k)
        in.halfAngle[first + k] = r3[k] * std::bit_cast<float>(0x40C90FDAu) / 2.0f;
    const float4 u = cell.u + Load4(r1) * cell.size, v = cell.v + Load4(r2) * cell.size;
    Store4(in.u + first, u);
    Store4(in.v + first, v);
    Store4(in.noiseX + first, u * cell.terrainSize.x * p.noiseSpread);
    Store4(in.noiseZ + first, v * cell.terrainSize.z * p.noiseSpread);
}

// Places one block's instances from its inputs and writes them.
[[gnu::always_inline]] inline void PlaceAndWriteBlock(const GrassBlockPrototype& p, const GrassBlockCell& cell, const BlockInputs& in, int first,
                        int written, const GrassBlockOutput& out, std::uint32_t firstVertex, std::uint32_t firstIndex)
{
    const float4 u = Load4(in.u + first), v = Load4(in.v + first);
    const float4 px = u * cell.terrainSize.x, pz = v * cell.terrainSize.z;
    const float4 k = (Load4(in.noise + first) + 0.69f) / 1.483f;
    const int4 colors = NoiseColors(p, k);
    const float4 width = p.minWidth * (1.0f - k) + p.maxWidth * k;
    const float4 tall = p.minHeight * (1.0f - k) + p.maxHeight * k;
    float4 mx[3], my[3], mz[3];
    PlaceFour(Load4(in.s + first), Load4(in.c + first), width, tall, mx, my, mz);

    // Lanes to instances.
    float4 columns[3][kLanes], positions[kLanes], uv1[kLanes];
#pragma GCC unroll 4
    for (int col = 0; col < 3; ++col)
        Transpose4(mx[col], my[col], mz[col], float4{}, columns[col]);
    Transpose4(px, Load4(in.height + first), pz, float4{}, positions);
    Transpose4(float4{}, float4{}, u, v, uv1);

    BlockLanes lanes;
#pragma GCC unroll 4
    for (int instance = 0; instance < kLanes; ++instance)
        lanes.instances[instance] = {{columns[0][instance], columns[1][instance], columns[2][instance]},
                                     positions[instance],
                                     std::bit_cast<int4>(uv1[instance]),
                                     in.ground[first + instance],
                                     colors[instance]};
    std::uint8_t* vertex = out.vertices + size_t(firstVertex) * GrassBlockOutput::kStride;
    const bool quad = p.vertexCount == 4;
    if (out.indexBox != nullptr)
        quad ? WriteVertices<true, 4>(p, lanes, written, out, vertex) : WriteVertices<true, 0>(p, lanes, written, out, vertex);
    else
        quad ? WriteVertices<false, 4>(p, lanes, written, out, vertex)
             : WriteVertices<false, 0>(p, lanes, written, out, vertex);

    const int indexCount = written * p.indexCount;
    std::uint16_t* indices = out.indices + firstIndex;
    const __m128i base = _mm_set1_epi16(std::int16_t(firstVertex));
    int i = 0;
    for (; i + 8 <= indexCount; i += 8)
    {
        __m128i pattern;
        std::memcpy(&pattern, &p.indices[size_t(i)], 16);
        const __m128i moved = _mm_add_epi16(pattern, base);
        std::memcpy(indices + i, &moved, 16);
    }
    for (; i < indexCount; ++i)
        indices[i] = std::uint16_t(p.indices[size_t(i)] + firstVertex);
}
} // namespace

void WriteGrassBlocks(const GrassBlockPrototype& p, const GrassBlockCell& cell, int blocks, int written,
                      DetailDatabase::Random& random, const Heightmap& heightmap, HeightmapNormalCache& groundNormals,
                      const GrassBlockOutput& out, std::uint32_t firstVertex, std::uint32_t firstIndex)
{
    RUVOV_ASSERT((blocks == 2 && written == 2 * kLanes) || (blocks == 1 && written >= 1 && written <= kLanes));
    // Drawn from a local copy: the generator then stays in registers.
    DetailDatabase::Random drawn = random;
    BlockInputs in;
    DrawBlockInputs(p, cell, drawn, in, 0);
    if (blocks == 2)
        DrawBlockInputs(p, cell, drawn, in, kLanes);
    random = drawn;
    // Every call first (each leaves no vector value live across it), then
    // the arithmetic, which depends on nothing but these inputs.
    if (blocks == 2)
    {
        SinCos8(in.halfAngle, in.s, in.c);
        PerlinNoise2D8(in.noiseX, in.noiseZ, in.noise);
        groundNormals.GetInterpolatedNormals8(in.u, in.v, in.ground);
    }
    else
    {
        SinCos4(in.halfAngle, in.s, in.c);
        PerlinNoise2D4(in.noiseX, in.noiseZ, in.noise);
        groundNormals.GetInterpolatedNormals4(in.u, in.v, in.ground);
    }
    if (blocks == 2)
        heightmap.GetInterpolatedHeights8(in.u, in.v, in.height);
    else
        heightmap.GetInterpolatedHeights4(in.u, in.v, in.height);
    const std::uint32_t blockVertices = std::uint32_t(kLanes * p.vertexCount);
    const std::uint32_t blockIndices = std::uint32_t(kLanes * p.indexCount);
    if (blocks == 2)
        for (int b = 0; b < blocks; ++b)
            PlaceAndWriteBlock(p, cell, in, b * kLanes, kLanes, out, firstVertex + std::uint32_t(b) * blockVertices,
                               firstIndex + std::uint32_t(b) * blockIndices);
    else
        PlaceAndWriteBlock(p, cell, in, 0, written, out, firstVertex, firstIndex);
}
