/*
 * Moves mesh and sprite vertices through an object matrix into a tightly packed buffer. For
 * meshes, MakeVertexChannelSources first turns a layout into plain pointers and strides;
 * TransformVertices then chooses between a vector kernel, when the source bytes lie as the kernel
 * reads them, and a scalar loop that accepts other arrangements. The two paths must agree on
 * channel order and vertex size, since the caller cannot tell which one ran. Both transforms
 * return the end of their output, so a caller can append one object after another. No state is
 * kept between calls.
 */
#include "Runtime/GfxDevice/TransformVertices.h"

#include "Runtime/GfxDevice/Kernels/VertexTransformKernels.h"

#include <cmath>
#include <cstring>

namespace
{
// Bytes per channel that are copied unchanged, indexed by VertexChannel: 4 for the colour and 8
// for each uv. Position, normal and tangent are 0 because they are transformed and their sizes are
// written out where they are handled.
constexpr uint32_t kCopiedSizes[kShaderChannelCount] = {0, 0, 4, 8, 8, 0};

bool CanUseVectorKernel(const VertexChannelSources& s, bool multiStream)
{
    const auto has = [&](int c) { return s.pointers[c] != nullptr; };
    if (multiStream || !has(kChannelVertex))
        return false;
    if (has(kChannelColor) && has(kChannelTexCoord1) && !has(kChannelTexCoord0))
        return false;
    if (has(kChannelTangent) && !has(kChannelNormal))
        return false;
    // The kernel reads the normal right after the position and the copied
    // channels as one run of bytes (a channel standing in for another, as
    // uv0 for a missing uv1, breaks the run).
    if (has(kChannelNormal) && s.pointers[kChannelNormal] != s.pointers[kChannelVertex] + 12)
        return false;
    // Address at which the next present channel has to start. A colour at byte 24 sets it to 28,
    // so a following uv0 must lie at 28; absent channels leave it alone. Comparing only the first
    // vertex is enough as long as the channels share one stride, which multiStream being false
    // promises.
    const uint8_t* next = nullptr;
    for (int c = kChannelColor; c <= kChannelTexCoord1; ++c)
        if (has(c))
        {
            if (next != nullptr && s.pointers[c] != next)
                return false;
            next = s.pointers[c] + kCopiedSizes[c];
        }
    return true;
}

Vector3f Read3(const uint8_t* p)
{
    // Goes through memcpy because a channel may start at an address that is not aligned for float.
    Vector3f v;
    std::memcpy(&v, p, 12);
    return v;
}

uint8_t* TransformGeneric(uint8_t* out, const Matrix4x4f& matrix, const VertexChannelSources& s, uint32_t count)
{
    // Normals and tangents go through the upper 3x3 with its scale taken out.
    const float length = Magnitude(matrix.GetAxisX());
    // One factor from the X axis serves all three axes, so unit normals stay unit length under
    // uniform scale: an axis of length 2 gives 0.5. A nearly zero axis keeps the factor at 1
    // instead of dividing by it.
    const float scale = length > 1e-6f ? 1.0f / length : 1.0f;
    Matrix4x4f normalMatrix = matrix;
    for (int i = 0; i < 12; ++i)
        normalMatrix.m_Data[i] *= scale;
    for (uint32_t v = 0; v < count; ++v)
    {
        // Walking the channels in enum order fixes the output order, with the tangent last. Absent
        // channels take no room: position, colour and uv0 make 12 + 4 + 8 = 24 bytes.
        for (int c = 0; c < kShaderChannelCount; ++c)
        {
            const uint8_t* p = s.pointers[c];
            if (p == nullptr)
                continue;
            // Widened before the multiplication so that a large vertex index times the stride does
            // not wrap at 32 bits.
            p += size_t(v) * s.strides[c];
            if (c == kChannelVertex || c == kChannelNormal)
            {
                const Vector3f value = c == kChannelVertex ? matrix.MultiplyPoint3(Read3(p))
                                                           : normalMatrix.MultiplyVector3(Read3(p));
                std::memcpy(out, &value, 12);
                out += 12;
            }
            else if (c == kChannelTangent)
            {
                const Vector3f value = normalMatrix.MultiplyVector3(Read3(p));
                std::memcpy(out, &value, 12);
                std::memcpy(out + 12, p + 12, 4);
                out += 16;
            }
            else
            {
                std::memcpy(out, p, kCopiedSizes[c]);
                out += kCopiedSizes[c];
            }
        }
    }
    return out;
}
// Position, colour, uv and tangent: the one sprite layout the kernels lack.
uint8_t* TransformSpriteVerticesWithTangent(uint8_t* out, const Matrix4x4f& matrix, const uint8_t* source,
                                            uint32_t count, uint32_t color)
{
    // The matrix's X axis serves as the tangent of every vertex in the call, unnormalised and with
    // w fixed at -1, so it is built once outside the loop.
    const float tangent[4] = {matrix[0], matrix[1], matrix[2], -1.0f};
    for (uint32_t v = 0; v < count; ++v, source += 20)
    {
        const Vector3f position = matrix.MultiplyPoint3(Read3(source));
        std::memcpy(out, &position, 12);
        std::memcpy(out + 12, &color, 4);
        std::memcpy(out + 16, source + 12, 8);
        std::memcpy(out + 24, tangent, 16);
        // Position 12, colour 4, uv 8 and tangent 16 bytes.
        out += 40;
    }
    return out;
}
} // namespace

VertexChannelSources MakeVertexChannelSources(const ChannelInfo* channels, const StreamInfo* streams,
                                              const uint8_t* data, uint32_t channelMask, uint32_t firstVertex)
{
    VertexChannelSources sources;
    // Leaves all pointers null. TransformVertices then ends in the generic loop, which writes
    // nothing and returns the destination unchanged.
    if (data == nullptr)
        return sources;
    for (int c = 0; c < kShaderChannelCount; ++c)
    {
        const ChannelInfo& channel = channels[c];
        if (channel.dimension == 0 || (channelMask & (1u << c)) == 0)
            continue;
        const StreamInfo& stream = streams[channel.stream];
        sources.strides[c] = stream.stride;
        // With stride 32, channel offset 12 and firstVertex 10 this lands 332 bytes after the
        // start of the stream.
        sources.pointers[c] = data + stream.offset + channel.offset + size_t(firstVertex) * stream.stride;
    }
    return sources;
}

bool UsesSeveralStreams(const ChannelInfo* channels, uint32_t channelMask)
{
    // The position's stream is the reference even when the mask leaves the position out.
    for (int c = 0; c < kShaderChannelCount; ++c)
        if ((channelMask & (1u << c)) != 0 && channels[c].dimension != 0 &&
            channels[c].stream != channels[kChannelVertex].stream)
            return true;
    return false;
}

uint8_t* TransformVertices(uint8_t* destination, const Matrix4x4f& matrix, const VertexChannelSources& sources,
                           uint32_t vertexCount, bool multiStream)
{
    if (vertexCount == 0)
        return destination;
    if (!CanUseVectorKernel(sources, multiStream))
        return TransformGeneric(destination, matrix, sources, vertexCount);
    // CanUseVectorKernel has shown the copied channels to be one run of bytes, so the first
    // pointer and the total length describe them all.
    int copied = 0;
    const uint8_t* extra = nullptr;
    for (int c = kChannelColor; c <= kChannelTexCoord1; ++c)
        if (sources.pointers[c] != nullptr)
        {
            if (extra == nullptr)
                extra = sources.pointers[c];
            copied += int(kCopiedSizes[c]);
        }
    const bool normals = sources.pointers[kChannelNormal] != nullptr;
    const bool tangents = sources.pointers[kChannelTangent] != nullptr;
    const int member = GetTransformVertexStreamMember(normals, tangents, copied);
    // No kernel exists for this mix of channels and copied size, so the scalar loop does the work.
    if (member < 0)
        return TransformGeneric(destination, matrix, sources, vertexCount);
    const uint32_t stride = sources.strides[kChannelVertex];
    const uint8_t* begin = sources.pointers[kChannelVertex];
    TransformVertexStream_NEON[member](begin, begin + size_t(vertexCount) * stride, extra, matrix.GetPtr(),
                                       destination, int(stride), sources.pointers[kChannelTangent]);
    // Has to equal what the kernel writes per vertex, because the returned end is computed from
    // it. Position, normal, colour and uv0 give 12 + 12 + 12 = 36.
    const uint32_t vertexSize = 12 + (normals ? 12 : 0) + uint32_t(copied) + (tangents ? 16 : 0);
    return destination + size_t(vertexCount) * vertexSize;
}

uint8_t* TransformSpriteVertices(uint8_t* destination, const Matrix4x4f& matrix, uint32_t byteCount,
                                 const uint8_t* source, uint32_t color, bool normals, bool tangents)
{
    constexpr uint32_t kSpriteVertexSize = 20;
    // Rounds down, so a trailing partial vertex is ignored: 50 bytes hold 2 vertices.
    const uint32_t count = byteCount / kSpriteVertexSize;
    if (count == 0)
        return destination;
    if (tangents && !normals)
        return TransformSpriteVerticesWithTangent(destination, matrix, source, count, color);
    const SpriteTransformMember member = GetTransformSpriteVerticesMember(normals, tangents);
    TransformSpriteVertices_NEON[member](source, source + size_t(count) * kSpriteVertexSize, matrix.GetPtr(),
                                         destination, color);
    // Indexed by the kernel member, so the order must follow that enum: 12 + 4 + 8 = 24, then 12
    // more for a normal, then 16 more for a tangent.
    static constexpr uint32_t kOutputSizes[] = {24, 36, 52};
    return destination + size_t(count) * kOutputSizes[member];
}
