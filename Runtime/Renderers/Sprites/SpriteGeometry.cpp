#include "Runtime/Renderers/Sprites/SpriteGeometry.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>

#include "Runtime/Core/Math/ColorPacking.h"
#include "Runtime/GfxDevice/BatchIndices.h"
#include "Runtime/GfxDevice/BufferedVBO.h"
#include "Runtime/GfxDevice/Kernels/Float4.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Shaders/ColorSpaceConversion.h"

namespace
{
enum : int
{
    kPositionChannel = 0,
    kNormalChannel = 1,
    kColorChannel = 2,
    kUV0Channel = 3,
    kTangentChannel = 5,
};

// The default layout of the last mask asked for, per thread: batches ask
// for the same mask sprite after sprite.
struct SpriteVertexLayout
{
    uint32_t mask = ~0u;
    ChannelInfo channels[kShaderChannelCount];
    uint32_t stride = 0;
};

const SpriteVertexLayout& LayoutFor(uint32_t mask)
{
    thread_local constinit SpriteVertexLayout layout{};
    if (layout.mask != mask)
    {
        StreamInfo streams[kMaxVertexStreams];
        MakeDefaultVertexLayout(mask, layout.channels, streams);
        layout.stride = streams[0].stride;
        layout.mask = mask;
    }
    return layout;
}

void Put(uint8_t* vertex, const ChannelInfo& channel, const void* value, size_t size)
{
    if (channel.dimension != 0)
        std::memcpy(vertex + channel.offset, value, size);
}

// The layout sprite batches ask for nearly always: position, colour and one
// texture coordinate, packed in that order.
constexpr uint32_t kPositionColourUVMask = (1u << kPositionChannel) | (1u << kColorChannel) | (1u << kUV0Channel);
struct PositionColourUVVertex
{
    float position[3];
    ColorRGBA32 colour;
    float uv[2];
};
static_assert(sizeof(PositionColourUVVertex) == 24, "the default layout of position, colour and uv");

// The same arithmetic as the general loop below, four lanes at a time: the
// transformed point fills a vector whose last lane is replaced by the
// colour, so position and colour leave in one 16-byte store.
void WritePositionColourUV(uint8_t* out, const Matrix4x4f& matrix, const SpriteVertex* vertices,
                           uint32_t vertexCount, ColorRGBA32 color)
{
    const Columns4 m = Columns4::Load(matrix.GetPtr());
    const int4 keepPosition = {-1, -1, -1, 0};
    const int4 colourLane = {0, 0, 0, std::bit_cast<int32_t>(color)};
    for (uint32_t i = 0; i < vertexCount; ++i, out += sizeof(PositionColourUVVertex))
    {
        const float4 point = m.TransformPointLeftToRight(&vertices[i].pos.x);
        const int4 positionAndColour = (std::bit_cast<int4>(point) & keepPosition) | colourLane;
        std::memcpy(out + offsetof(PositionColourUVVertex, position), &positionAndColour, 16);
        std::memcpy(out + offsetof(PositionColourUVVertex, uv), &vertices[i].uv, sizeof(float) * 2);
    }
}

// Any other mask: each channel placed where the default layout puts it.
[[gnu::noinline]] void WriteGeneralLayout(uint8_t* out, uint32_t channelMask, const Matrix4x4f& matrix,
                                          const SpriteVertex* vertices, uint32_t vertexCount, ColorRGBA32 color)
{
    const float m[16] = {matrix.Get(0, 0), matrix.Get(1, 0), matrix.Get(2, 0), 0.0f,
                         matrix.Get(0, 1), matrix.Get(1, 1), matrix.Get(2, 1), 0.0f,
                         matrix.Get(0, 2), matrix.Get(1, 2), matrix.Get(2, 2), 0.0f,
                         matrix.Get(0, 3), matrix.Get(1, 3), matrix.Get(2, 3), 1.0f};
    // Copied out of the per-thread layout so that the loop keeps them in registers.
    const SpriteVertexLayout& layout = LayoutFor(channelMask);
    const ChannelInfo position = layout.channels[kPositionChannel];
    const ChannelInfo normal = layout.channels[kNormalChannel];
    const ChannelInfo colour = layout.channels[kColorChannel];
    const ChannelInfo uv = layout.channels[kUV0Channel];
    const ChannelInfo tangent = layout.channels[kTangentChannel];
    const uint32_t stride = layout.stride;
    static constexpr float kNormal[3] = {0.0f, 0.0f, -1.0f};
    static constexpr float kTangent[4] = {1.0f, 0.0f, 0.0f, -1.0f};
    for (uint32_t i = 0; i < vertexCount; ++i, out += stride)
    {
        const Vector3f& p = vertices[i].pos;
        const float transformed[3] = {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
                                      m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                                      m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
        Put(out, position, transformed, sizeof(transformed));
        Put(out, normal, kNormal, sizeof(kNormal));
        Put(out, colour, &color, sizeof(color));
        Put(out, uv, &vertices[i].uv, sizeof(float) * 2);
        Put(out, tangent, kTangent, sizeof(kTangent));
    }
}
} // namespace

void WriteSpriteGeometry(void* vertexDestination, uint16_t* indexDestination, uint32_t channelMask,
                         const Matrix4x4f& matrix, const SpriteVertex* vertices, uint32_t vertexCount,
                         const uint16_t* indices, uint32_t indexCount, ColorRGBA32 color, uint16_t indexOffset)
{
    auto* out = static_cast<uint8_t*>(vertexDestination);
    if (channelMask == kPositionColourUVMask)
        WritePositionColourUV(out, matrix, vertices, vertexCount, color);
    else
        WriteGeneralLayout(out, channelMask, matrix, vertices, vertexCount, color);
    OffsetBatchIndices(indexDestination, indices, indexCount, indexOffset);
}

ColorRGBA32 PackSpriteColor(const ColorRGBAf& color)
{
    return PackColor(color);
}

ColorRGBA32 ConvertSpriteColor(const ColorRGBAf& color, bool linear)
{
    return PackSpriteColor(linear ? GammaToLinearSpace(color) : color);
}

ColorRGBA32 ConvertSpriteColor(const ColorRGBAf& color)
{
    return ConvertSpriteColor(color, IsActiveColorSpaceLinear());
}
