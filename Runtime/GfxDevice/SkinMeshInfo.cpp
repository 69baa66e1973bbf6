/*
 * Deforms a mesh on the CPU: blend shapes go into a temporary copy of the vertices, then the bones
 * are applied from that copy into the output. DeformSkinnedMesh drives this and tries the vector
 * kernels first, leaving layouts they cannot read to the scalar loop. AllocateBuffer only reserves
 * room for the bone matrices and shape weights, so the caller fills them before the deform and
 * calls Release afterwards.
 */
#include "Runtime/GfxDevice/SkinMeshInfo.h"

#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/GfxDevice/Kernels/SkinningKernels.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace
{
// Matrix elements of one vertex's bones, blended with the weights as given.
struct BlendedBones
{
    float m[16];
};

// The type behind compactSkin follows bonesPerVertex: a bare int32 index for 1, BoneInfluence2 for
// 2, BoneInfluence4 otherwise. Weights are not rescaled to sum to 1: elements 4 and 8 with weights
// 0.75 and 0.25 give 3 + 2 = 5. Indices must lie within cachedPose.
BlendedBones BlendSkinBones(const SkinMeshInfo& info, int vertex)
{
    const float* bones = info.cachedPose->GetPtr();
    BlendedBones out;
    if (info.bonesPerVertex == 1)
    {
        std::memcpy(out.m, bones + size_t(static_cast<const int32_t*>(info.compactSkin)[vertex]) * 16, sizeof out.m);
        return out;
    }
    const float* weights;
    const int32_t* indices;
    if (info.bonesPerVertex == 2)
    {
        const BoneInfluence2& influence = static_cast<const BoneInfluence2*>(info.compactSkin)[vertex];
        weights = influence.weight;
        indices = influence.index;
    }
    else
    {
        const BoneInfluence4& influence = static_cast<const BoneInfluence4*>(info.compactSkin)[vertex];
        weights = influence.weight;
        indices = influence.index;
    }
    for (int e = 0; e < 16; ++e)
    {
        float sum = 0.0f;
        for (int b = 0; b < info.bonesPerVertex; ++b)
            sum += bones[size_t(indices[b]) * 16 + size_t(e)] * weights[b];
        out.m[e] = sum;
    }
    return out;
}

// The additions run in the vector kernels' order, so both paths agree to
// the bit: translation first for points, then the x, y and z columns.
void SkinPoint(const BlendedBones& b, const uint8_t* in, uint8_t* out)
{
    // Copied through a local because the byte pointer need not be aligned for floats.
    float p[3];
    std::memcpy(p, in, sizeof p);
    const float r[3] = {b.m[12] + b.m[0] * p[0] + b.m[4] * p[1] + b.m[8] * p[2],
                        b.m[13] + b.m[1] * p[0] + b.m[5] * p[1] + b.m[9] * p[2],
                        b.m[14] + b.m[2] * p[0] + b.m[6] * p[1] + b.m[10] * p[2]};
    std::memcpy(out, r, sizeof r);
}

// Leaves out the translation in elements 12 to 14, which must not move a direction. The result is
// not normalized, so scale in the bones changes its length.
void SkinDirection(const BlendedBones& b, const uint8_t* in, uint8_t* out)
{
    float d[3];
    std::memcpy(d, in, sizeof d);
    const float r[3] = {b.m[0] * d[0] + b.m[4] * d[1] + b.m[8] * d[2], b.m[1] * d[0] + b.m[5] * d[1] + b.m[9] * d[2],
                        b.m[2] * d[0] + b.m[6] * d[1] + b.m[10] * d[2]};
    std::memcpy(out, r, sizeof r);
}

// The vector kernels read and write packed position, normal, tangent.
bool IsPackedForSkinKernels(const SkinMeshInfo& info)
{
    const bool normals = info.skinNormals;
    const bool tangents = normals && info.skinTangents;
    // Position alone is 12 bytes, with a normal 24, with a tangent as well 40.
    const int packed = 12 + (normals ? 12 : 0) + (tangents ? 16 : 0);
    return info.inStride == packed && info.outStride == packed && (!normals || info.normalOffset == 12) &&
           (!tangents || info.tangentOffset == 24);
}

void SkinVerticesOf(const SkinMeshInfo& info)
{
    // False means the kernels cannot take this layout, and nothing has been written yet.
    if (!SkinMeshVectorized(info))
        SkinMeshGeneric(info);
}
} // namespace

// One 64-byte aligned block holds the matrices, then the weights: 2 bones and 3 shapes need 2 * 64
// + 3 * 4 = 140 bytes, with the weights at byte 128. With neither, it succeeds without allocating.
bool SkinMeshInfo::AllocateBuffer()
{
    const size_t size = size_t(boneCount) * sizeof(Matrix4x4f) + size_t(blendshapeCount) * sizeof(float);
    if (size == 0)
        return true;
    allocatedBuffer = MallocInternal(size, 64, kMemGfxDevice, kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__);
    if (allocatedBuffer == nullptr)
        return false;
    auto* bytes = static_cast<uint8_t*>(allocatedBuffer);
    if (boneCount != 0)
        cachedPose = reinterpret_cast<Matrix4x4f*>(bytes);
    if (blendshapeCount != 0)
        blendshapeWeights = reinterpret_cast<float*>(bytes + size_t(boneCount) * sizeof(Matrix4x4f));
    return true;
}

// Both typed pointers lie inside the one block, so they are only cleared. A second call does
// nothing.
void SkinMeshInfo::Release()
{
    if (allocatedBuffer != nullptr)
        FreeInternal(allocatedBuffer, kMemGfxDevice);
    allocatedBuffer = nullptr;
    cachedPose = nullptr;
    blendshapeWeights = nullptr;
}

void SkinMeshGeneric(const SkinMeshInfo& info)
{
    // Other bone counts leave the output untouched.
    if (info.bonesPerVertex != 1 && info.bonesPerVertex != 2 && info.bonesPerVertex != 4)
        return;
    const bool normals = info.skinNormals;
    const bool tangents = normals && info.skinTangents;
    for (int v = 0; v < info.vertexCount; ++v)
    {
        const uint8_t* in = info.inVertices + size_t(v) * size_t(info.inStride);
        uint8_t* out = info.outVertices + size_t(v) * size_t(info.outStride);
        const BlendedBones bones = BlendSkinBones(info, v);
        SkinPoint(bones, in, out);
        if (normals)
            SkinDirection(bones, in + info.normalOffset, out + info.normalOffset);
        if (tangents)
        {
            SkinDirection(bones, in + info.tangentOffset, out + info.tangentOffset);
            // The tangent's fourth float is no part of the direction and passes through unchanged.
            std::memcpy(out + info.tangentOffset + 12, in + info.tangentOffset + 12, 4);
        }
    }
}

bool SkinMeshVectorized(const SkinMeshInfo& info)
{
    // SkinMeshGeneric takes this combination and skins positions only.
    if (info.skinTangents && !info.skinNormals)
        return false;
    if (!IsPackedForSkinKernels(info))
        return false;
    const SkinVerticesFunc kernel = SelectSkinVertices_NEON(info.bonesPerVertex, info.skinNormals, info.skinTangents);
    if (kernel == nullptr || info.vertexCount <= 0)
        return true;
    const uint8_t* bones = reinterpret_cast<const uint8_t*>(info.cachedPose);
    // Prefetching is a hint and stops at 4096 bytes, which is 64 matrices.
    const size_t boneBytes = std::min<size_t>(size_t(info.boneCount) * sizeof(Matrix4x4f), 4096);
    for (size_t line = 0; line < boneBytes; line += 32)
        __builtin_prefetch(bones + line);
    const size_t vertexBytes = std::min<size_t>(size_t(info.vertexCount - 1) * size_t(info.inStride), 512);
    for (size_t line = 0; line < vertexBytes; line += 32)
        __builtin_prefetch(info.inVertices + info.inStride + line);
    // The kernel gets the end of the input instead of a vertex count.
    kernel(info.cachedPose->GetPtr(), info.inVertices,
           info.inVertices + size_t(info.inStride) * size_t(info.vertexCount), info.compactSkin, info.outVertices);
    return true;
}

void DeformSkinnedMesh(SkinMeshInfo& info)
{
    if (info.vertexCount <= 0 || info.inVertices == nullptr || info.outVertices == nullptr)
        return;
    const size_t bytes = size_t(info.inStride) * size_t(info.vertexCount);
    const bool bones = info.boneCount > 0 && info.cachedPose != nullptr;
    const bool shapes = info.blendshapeCount > 0 && info.blendshapes != nullptr && info.blendshapeWeights != nullptr;
    if (!bones && !shapes)
    {
        std::memcpy(info.outVertices, info.inVertices, bytes);
        return;
    }
    void* scratch = nullptr;
    // Shaping into scratch keeps the source mesh unmodified. If the allocation fails, the shapes
    // are dropped and the mesh is still skinned or copied.
    if (shapes)
        scratch = MallocInternal(bytes, 16, kMemGfxDevice, kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__);
    if (scratch != nullptr)
    {
        ApplyBlendShapes(info, static_cast<uint8_t*>(scratch));
        info.inVertices = static_cast<const uint8_t*>(scratch);
    }
    if (bones)
        SkinVerticesOf(info);
    else
        std::memcpy(info.outVertices, info.inVertices, bytes);
    if (scratch != nullptr)
        FreeInternal(scratch, kMemGfxDevice);
}

// Entry point for a job taking and returning void*; info must stay alive until it has run.
void* DeformSkinnedMeshJob(void* info)
{
    DeformSkinnedMesh(*static_cast<SkinMeshInfo*>(info));
    return nullptr;
}
