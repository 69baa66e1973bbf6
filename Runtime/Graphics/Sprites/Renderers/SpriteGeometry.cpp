/*
 * Writes one sprite's vertices and indices into buffers the caller provides, and packs float
 * colours into the four bytes a vertex holds. The channel mask decides the vertex layout; the same
 * fixed set of values is offered for each vertex, and those the layout lacks are dropped. Colour
 * is converted beforehand, so one packed value serves the whole sprite.
 */
#include "Runtime/Graphics/Sprites/Renderers/SpriteGeometry.h"

#include <cstring>

#include "Runtime/GfxDevice/BufferedVBO.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Interfaces/ColorSpace.h"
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

void Put(uint8_t* vertex, const ChannelInfo& channel, const void* value, size_t size)
{
    // A channel outside the mask has dimension 0 and is skipped, so callers need not test the mask
    // themselves.
    if (channel.dimension != 0)
        std::memcpy(vertex + channel.offset, value, size);
}

uint8_t PackChannel(float value)
{
    const float clamped = value > 0.0f ? (value < 1.0f ? value : 1.0f) : 0.0f; // NaN fails both tests
    // Adding 0.5 rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128, and 1 gives 255.5, cut
    // to 255.
    return uint8_t(clamped * 255.0f + 0.5f);
}
} // namespace

void WriteSpriteGeometry(void* vertexDestination, uint16_t* indexDestination, uint32_t channelMask,
                         const Matrix4x4f& matrix, const SpriteVertex* vertices, uint32_t vertexCount,
                         const uint16_t* indices, uint32_t indexCount, ColorRGBA32 color, uint16_t indexOffset)
{
    ChannelInfo channels[kShaderChannelCount];
    StreamInfo streams[kMaxVertexStreams];
    MakeDefaultVertexLayout(channelMask, channels, streams);
    const uint32_t stride = streams[0].stride;
    static constexpr float kNormal[3] = {0.0f, 0.0f, -1.0f};
    static constexpr float kTangent[4] = {1.0f, 0.0f, 0.0f, -1.0f};
    auto* out = static_cast<uint8_t*>(vertexDestination);
    for (uint32_t i = 0; i < vertexCount; ++i, out += stride)
    {
        const Vector3f position = matrix.MultiplyPoint3(vertices[i].pos);
        Put(out, channels[kPositionChannel], &position, sizeof(float) * 3);
        Put(out, channels[kNormalChannel], kNormal, sizeof(kNormal));
        Put(out, channels[kColorChannel], &color, sizeof(color));
        Put(out, channels[kUV0Channel], &vertices[i].uv, sizeof(float) * 2);
        Put(out, channels[kTangentChannel], kTangent, sizeof(kTangent));
    }
    // Indices move past the vertices already in the buffer: index 2 with offset 8 becomes 10. The
    // sum is cut to 16 bits, so it must stay below 65536.
    for (uint32_t i = 0; i < indexCount; ++i)
        indexDestination[i] = uint16_t(indices[i] + indexOffset);
}

ColorRGBA32 PackSpriteColor(const ColorRGBAf& color)
{
    return {PackChannel(color.r), PackChannel(color.g), PackChannel(color.b), PackChannel(color.a)};
}

ColorRGBA32 ConvertSpriteColor(const ColorRGBAf& color)
{
    return PackSpriteColor(GetActiveColorSpace() == kLinearColorSpace ? GammaToLinearSpace(color) : color);
}
