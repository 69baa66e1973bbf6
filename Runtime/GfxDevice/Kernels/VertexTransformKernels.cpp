/*
 * Transforms mesh and sprite vertices on the CPU into tightly packed output. Two templates hold
 * the loops, with the channels and the copied byte count fixed at compile time, so the loops don't
 * test them per vertex. Two tables hold the instances. A caller gets a member from a Get function
 * and then calls that table entry, so the order of each table and its Get function must change
 * together.
 */
#include "Runtime/GfxDevice/Kernels/VertexTransformKernels.h"

#include "Runtime/GfxDevice/Kernels/Float4.h"
#include "Runtime/GfxDevice/Kernels/SpriteVertexKernel.h"

#include <bit>
#include <cassert>
#include <cstring>

namespace
{
// The extra source isn't read when CopiedBytes is 0, nor the tangent source without Tangent, so
// either may then be null. <true, true, 12> writes 12 + 12 + 12 + 16 = 52 bytes per vertex.
template <bool Normal, bool Tangent, int CopiedBytes>
void TransformVertexStream(const void* sourceBegin, const void* sourceEnd, const void* extraSource, const float* matrix,
                           void* destination, int sourceStride, const void* tangentSource)
{
    assert(sourceBegin < sourceEnd);
    const Columns4 m = Columns4::Load(matrix);
    const auto* source = static_cast<const uint8_t*>(sourceBegin);
    const auto* end = static_cast<const uint8_t*>(sourceEnd);
    const auto* extra = static_cast<const uint8_t*>(extraSource);
    const auto* tangent = static_cast<const uint8_t*>(tangentSource);
    auto* out = static_cast<uint8_t*>(destination);
    do
    {
        const auto* position = reinterpret_cast<const float*>(source);
        float transformed[3];
        Store3(transformed, m.TransformPoint(position));
        std::memcpy(out, transformed, 12);
        out += 12;
        if constexpr (Normal)
        {
            Store3(transformed, m.TransformVector(position + 3));
            std::memcpy(out, transformed, 12);
            out += 12;
        }
        if constexpr (CopiedBytes > 0)
        {
            std::memcpy(out, extra, CopiedBytes);
            out += CopiedBytes;
            // Extra and tangent advance by the same stride as source, which keeps all three on the
            // same vertex.
            extra += sourceStride;
        }
        if constexpr (Tangent)
        {
            float t[4];
            std::memcpy(t, tangent, 16);
            // Replaces xyz only; t[3] still holds the source w when the 16 bytes are written.
            Store3(t, m.TransformVector(t));
            std::memcpy(out, t, 16);
            out += 16;
            tangent += sourceStride;
        }
        source += sourceStride;
    } while (source < end);
}

enum class SpriteChannels
{
    Position,
    Normal,
    NormalTangent
};

template <SpriteChannels Channels>
void TransformSpriteVertices(const void* sourceBegin, const void* sourceEnd, const float* matrix, void* destination,
                             uint32_t color)
{
    assert(sourceBegin < sourceEnd);
    constexpr size_t kSpriteVertexSize = 20;
    const Columns4 m = Columns4::Load(matrix);
    // Normal and tangent depend on the matrix alone, so they are made once and copied into each
    // vertex.
    const float normal[3] = {-matrix[8], -matrix[9], -matrix[10]};
    const float tangent[4] = {matrix[0], matrix[1], matrix[2], -1.0f};
    const auto* source = static_cast<const uint8_t*>(sourceBegin);
    const auto* end = static_cast<const uint8_t*>(sourceEnd);
    auto* out = static_cast<uint8_t*>(destination);
    if constexpr (Channels == SpriteChannels::Position)
    {
        // Rounds up to match the loop below, which takes each vertex that starts before the end:
        // 40 bytes give 59 / 20 = 2, 41 give 60 / 20 = 3.
        WriteSpritePositionColourUV(source, uint32_t((end - source + kSpriteVertexSize - 1) / kSpriteVertexSize), m,
                                    color, out);
        return;
    }
    else
    {
        do
        {
            const float4 transformed = m.TransformPoint(reinterpret_cast<const float*>(source));
            float stored[3];
            Store3(stored, transformed);
            std::memcpy(out, stored, 12);
            std::memcpy(out + 12, normal, 12);
            std::memcpy(out + 24, &color, 4);
            std::memcpy(out + 28, source + 12, 8);
            out += 36;
            if constexpr (Channels == SpriteChannels::NormalTangent)
            {
                std::memcpy(out, tangent, 16);
                out += 16;
            }
            source += kSpriteVertexSize;
        } while (source < end);
    }
}
} // namespace

const TransformVertexStreamFunc TransformVertexStream_NEON[kTransformVertexStreamMembers] = {
    &TransformVertexStream<false, false, 0>, &TransformVertexStream<false, false, 4>, &TransformVertexStream<false, false, 8>,
    &TransformVertexStream<false, false, 12>, &TransformVertexStream<false, false, 16>, &TransformVertexStream<false, false, 20>,
    &TransformVertexStream<true, false, 0>, &TransformVertexStream<true, false, 4>, &TransformVertexStream<true, false, 8>,
    &TransformVertexStream<true, false, 12>, &TransformVertexStream<true, false, 16>, &TransformVertexStream<true, false, 20>,
    &TransformVertexStream<true, true, 0>, &TransformVertexStream<true, true, 4>, &TransformVertexStream<true, true, 8>,
    &TransformVertexStream<true, true, 12>, &TransformVertexStream<true, true, 16>, &TransformVertexStream<true, true, 20>,
};

int GetTransformVertexStreamMember(bool normals, bool tangents, int copiedBytes)
{
    // Negative counts need their own test, since -4 % 4 is 0 too.
    if (copiedBytes < 0 || copiedBytes > 20 || copiedBytes % 4 != 0 || (tangents && !normals))
        return -1;
    // Normals, tangents and 12 copied bytes give 2 x 6 + 12 / 4 = 15. The highest result, 17, is
    // the table's last entry.
    const int group = tangents ? 2 : normals ? 1 : 0;
    return group * 6 + copiedBytes / 4;
}

// In the order of SpriteTransformMember, whose values index this table.
const TransformSpriteVerticesFunc TransformSpriteVertices_NEON[3] = {
    &TransformSpriteVertices<SpriteChannels::Position>,
    &TransformSpriteVertices<SpriteChannels::Normal>,
    &TransformSpriteVertices<SpriteChannels::NormalTangent>,
};

// Has no failure answer: tangents without normals give the position member, which writes neither.
SpriteTransformMember GetTransformSpriteVerticesMember(bool normals, bool tangents)
{
    if (normals && tangents)
        return kSpriteTransformNormalTangent;
    return normals ? kSpriteTransformNormal : kSpriteTransformPosition;
}
