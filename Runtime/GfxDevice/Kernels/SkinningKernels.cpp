/*
 * Skins vertices on the CPU: for each vertex the bone matrices are blended by weight into one
 * matrix, which then transforms the position and any normal and tangent. The bone count and the
 * channel layout are template parameters, so the vertex loop has no run-time branches on them. The
 * nine instances sit in a table from which SelectSkinVertices_NEON picks.
 */
#include "Runtime/GfxDevice/Kernels/SkinningKernels.h"

#include "Runtime/GfxDevice/Kernels/Float4.h"

#include <cassert>

namespace
{
// Left undefined, so a bone count without a specialisation below does not compile.
template <int Bones>
struct Influence;
template <>
struct Influence<1>
{
    using Type = int32_t;
    // With one bone the influence is a bare index with no weight. Index 3 loads the matrix
    // starting at float 48.
    static Columns4 Blend(const float* bones, const Type& influence) { return Columns4::Load(bones + influence * 16); }
};
template <>
struct Influence<2>
{
    using Type = BoneInfluence2;
    static Columns4 Blend(const float* bones, const Type& influence)
    {
        const Columns4 a = Columns4::Load(bones + influence.index[0] * 16);
        const Columns4 b = Columns4::Load(bones + influence.index[1] * 16);
        const float wa = influence.weight[0], wb = influence.weight[1];
        // Weights are used as given, with no normalising: if they do not add up to 1, the result
        // is scaled, translation included.
        return {a.c0 * wa + b.c0 * wb, a.c1 * wa + b.c1 * wb, a.c2 * wa + b.c2 * wb, a.c3 * wa + b.c3 * wb};
    }
};
template <>
struct Influence<4>
{
    using Type = BoneInfluence4;
    static Columns4 Blend(const float* bones, const Type& influence)
    {
        Columns4 blended = {};
        for (int k = 0; k < 4; ++k)
        {
            const Columns4 bone = Columns4::Load(bones + influence.index[k] * 16);
            const float w = influence.weight[k];
            blended.c0 += bone.c0 * w;
            blended.c1 += bone.c1 * w;
            blended.c2 += bone.c2 * w;
            blended.c3 += bone.c3 * w;
        }
        return blended;
    }
};

template <int Bones, SkinChannels Channels>
void SkinVertices(const float* bones, const void* sourceBegin, const void* sourceEnd, const void* influences,
                  void* destination)
{
    // The loop tests its end only after a vertex is done, so an empty range would still read and
    // write one vertex.
    assert(sourceBegin < sourceEnd);
    // Floats per vertex: 3 for position, 3 more for the normal, 4 more for the tangent.
    constexpr int kFloats = Channels == kSkinPosition ? 3 : Channels == kSkinPositionNormal ? 6 : 10;
    using InfluenceType = typename Influence<Bones>::Type;
    const auto* source = static_cast<const float*>(sourceBegin);
    const auto* end = static_cast<const float*>(sourceEnd);
    const auto* influence = static_cast<const InfluenceType*>(influences);
    auto* out = static_cast<float*>(destination);
    do
    {
        InfluenceType current;
        std::memcpy(&current, influence, sizeof(current));
        const Columns4 b = Influence<Bones>::Blend(bones, current);
        // The vertex is worked on in a local copy and written out whole, so destination may be the
        // source array itself.
        float vertex[kFloats];
        std::memcpy(vertex, source, sizeof(vertex));
        Store3(vertex, b.TransformPoint(vertex));
        if constexpr (Channels != kSkinPosition)
            Store3(vertex + 3, b.TransformVector(vertex + 3));
        // Only three floats are stored, so the tangent's fourth, vertex[9], passes through
        // unchanged.
        if constexpr (Channels == kSkinPositionNormalTangent)
            Store3(vertex + 6, b.TransformVector(vertex + 6));
        std::memcpy(out, vertex, sizeof(vertex));
        source += kFloats;
        out += kFloats;
        ++influence;
    } while (source < end);
}

// SelectSkinVertices_NEON uses the SkinChannels value as the column, so this order must follow
// that enum.
template <int Bones>
constexpr SkinVerticesFunc kMembers[3] = {&SkinVertices<Bones, kSkinPosition>, &SkinVertices<Bones, kSkinPositionNormal>,
                                          &SkinVertices<Bones, kSkinPositionNormalTangent>};
} // namespace

const SkinVerticesFunc SkinVertices_NEON[3][3] = {
    {kMembers<1>[0], kMembers<1>[1], kMembers<1>[2]},
    {kMembers<2>[0], kMembers<2>[1], kMembers<2>[2]},
    {kMembers<4>[0], kMembers<4>[1], kMembers<4>[2]},
};

SkinVerticesFunc SelectSkinVertices_NEON(int bonesPerVertex, bool normals, bool tangents)
{
    // No vertex layout here has tangents without normals.
    if (tangents && !normals)
        return nullptr;
    // Rows stand for 1, 2 and 4 bones, so 4 gives row 2, while 3 gives -1 and a null result that
    // the caller must check.
    const int row = bonesPerVertex == 1 ? 0 : bonesPerVertex == 2 ? 1 : bonesPerVertex == 4 ? 2 : -1;
    if (row < 0)
        return nullptr;
    const SkinChannels channels = !normals ? kSkinPosition : tangents ? kSkinPositionNormalTangent : kSkinPositionNormal;
    return SkinVertices_NEON[row][channels];
}
