#include "Runtime/GfxDevice/SkinMeshInfo.h"

#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/GfxDevice/BlendShapeData.h"
#include "Runtime/GfxDevice/Kernels/Float4.h"
#include "Runtime/GfxDevice/Kernels/SkinningKernels.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace
{
// Weights at or below this cost nothing (the single-precision 0.0001).
constexpr float kBlendShapeMinWeight = 0.0001f;

// Matrix elements of one vertex's bones, blended with the weights as given.
struct BlendedBones
{
    float m[16];
};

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
    float p[3];
    std::memcpy(p, in, sizeof p);
    const float r[3] = {b.m[12] + b.m[0] * p[0] + b.m[4] * p[1] + b.m[8] * p[2],
                        b.m[13] + b.m[1] * p[0] + b.m[5] * p[1] + b.m[9] * p[2],
                        b.m[14] + b.m[2] * p[0] + b.m[6] * p[1] + b.m[10] * p[2]};
    std::memcpy(out, r, sizeof r);
}

void SkinDirection(const BlendedBones& b, const uint8_t* in, uint8_t* out)
{
    float d[3];
    std::memcpy(d, in, sizeof d);
    const float r[3] = {b.m[0] * d[0] + b.m[4] * d[1] + b.m[8] * d[2], b.m[1] * d[0] + b.m[5] * d[1] + b.m[9] * d[2],
                        b.m[2] * d[0] + b.m[6] * d[1] + b.m[10] * d[2]};
    std::memcpy(out, r, sizeof r);
}

// Adds weight x offset to the three floats at p. Inlined: it is the whole
// inner loop of the blend-shape step.
[[gnu::always_inline]] inline void AddScaled3(uint8_t* p, const Vector3f& offset, float weight)
{
    float v[3];
    std::memcpy(v, p, sizeof v);
    v[0] += weight * offset.x;
    v[1] += weight * offset.y;
    v[2] += weight * offset.z;
    std::memcpy(p, v, sizeof v);
}

// Position, normal and tangent back to back (offsets 0, 12, 24): the nine
// floats at p gain weight x the offset's nine, two lanes of four and one
// more, each lane rounded as the scalar multiply and add are.
static_assert(offsetof(BlendShapeVertex, normal) == 12 && offsetof(BlendShapeVertex, tangent) == 24);
[[gnu::always_inline]] inline void AddScaled9(uint8_t* p, const BlendShapeVertex& offset, float weight)
{
    const auto* d = reinterpret_cast<const uint8_t*>(&offset);
    float4 v0, v1, d0, d1;
    std::memcpy(&v0, p, 16);
    std::memcpy(&v1, p + 16, 16);
    std::memcpy(&d0, d, 16);
    std::memcpy(&d1, d + 16, 16);
    const float4 w = {weight, weight, weight, weight};
    v0 += w * d0;
    v1 += w * d1;
    std::memcpy(p, &v0, 16);
    std::memcpy(p + 16, &v1, 16);
    float last;
    std::memcpy(&last, p + 32, 4);
    last += weight * offset.tangent.z;
    std::memcpy(p + 32, &last, 4);
}

// The vector kernels read and write packed position, normal, tangent.
bool IsPackedForSkinKernels(const SkinMeshInfo& info)
{
    const bool normals = info.skinNormals;
    const bool tangents = normals && info.skinTangents;
    const int packed = 12 + (normals ? 12 : 0) + (tangents ? 16 : 0);
    return info.inStride == packed && info.outStride == packed && (!normals || info.normalOffset == 12) &&
           (!tangents || info.tangentOffset == 24);
}

void SkinVerticesOf(const SkinMeshInfo& info)
{
    if (!SkinMeshVectorized(info))
        SkinMeshGeneric(info);
}
} // namespace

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

void SkinMeshInfo::Release()
{
    if (allocatedBuffer != nullptr)
        FreeInternal(allocatedBuffer, kMemGfxDevice);
    allocatedBuffer = nullptr;
    cachedPose = nullptr;
    blendshapeWeights = nullptr;
}

void ApplyBlendShape(const MeshBlendShape& shape, const BlendShapeData& data, float weight, const SkinMeshInfo& info,
                     uint8_t* destination)
{
    if (!(weight > kBlendShapeMinWeight))
        return;
    weight = std::min(weight, 1.0f);
    const bool normals = info.skinNormals && shape.hasNormals;
    const bool tangents = normals && info.skinTangents && shape.hasTangents;
    // Locals, since the byte writes below could alias anything read through a pointer.
    const BlendShapeVertex* vertices = data.vertices.data() + shape.firstVertex;
    const uint32_t count = shape.vertexCount;
    const size_t stride = size_t(info.inStride);
    const size_t normalOffset = size_t(info.normalOffset);
    const size_t tangentOffset = size_t(info.tangentOffset);
    if (tangents && normalOffset == 12 && tangentOffset == 24)
    {
        for (uint32_t i = 0; i < count; ++i)
            AddScaled9(destination + size_t(vertices[i].index) * stride, vertices[i], weight);
        return;
    }
    for (uint32_t i = 0; i < count; ++i)
    {
        const BlendShapeVertex offset = vertices[i];
        uint8_t* v = destination + size_t(offset.index) * stride;
        AddScaled3(v, offset.vertex, weight);
        if (normals)
            AddScaled3(v + normalOffset, offset.normal, weight);
        if (tangents)
            AddScaled3(v + tangentOffset, offset.tangent, weight);
    }
}

void ApplyBlendShapes(const SkinMeshInfo& info, uint8_t* destination)
{
    std::memcpy(destination, info.inVertices, size_t(info.inStride) * size_t(info.vertexCount));
    const BlendShapeData& data = *info.blendshapes;
    for (int c = 0; c < info.blendshapeCount; ++c)
    {
        const float w = info.blendshapeWeights[c];
        if (!(w > kBlendShapeMinWeight))
            continue;
        const MeshBlendShapeChannel& channel = data.channels[size_t(c)];
        const size_t first = size_t(channel.frameIndex);
        const float f0 = data.fullWeights[first];
        if (w < f0 || channel.frameCount == 1)
        {
            ApplyBlendShape(data.shapes[first], data, w / f0, info, destination);
            continue;
        }
        int k = 0;
        while (k < channel.frameCount - 2 && data.fullWeights[first + size_t(k) + 1] < w)
            ++k;
        const float lo = data.fullWeights[first + size_t(k)];
        const float hi = data.fullWeights[first + size_t(k) + 1];
        const float t = (w - lo) / (hi - lo);
        ApplyBlendShape(data.shapes[first + size_t(k)], data, 1.0f - t, info, destination);
        ApplyBlendShape(data.shapes[first + size_t(k) + 1], data, t, info, destination);
    }
}

void SkinMeshGeneric(const SkinMeshInfo& info)
{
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
            std::memcpy(out + info.tangentOffset + 12, in + info.tangentOffset + 12, 4);
        }
    }
}

bool SkinMeshVectorized(const SkinMeshInfo& info)
{
    if (info.skinTangents && !info.skinNormals)
        return false;
    if (!IsPackedForSkinKernels(info))
        return false;
    const SkinVerticesFunc kernel = SelectSkinVertices_NEON(info.bonesPerVertex, info.skinNormals, info.skinTangents);
    if (kernel == nullptr || info.vertexCount <= 0)
        return true;
    const uint8_t* bones = reinterpret_cast<const uint8_t*>(info.cachedPose);
    const size_t boneBytes = std::min<size_t>(size_t(info.boneCount) * sizeof(Matrix4x4f), 4096);
    for (size_t line = 0; line < boneBytes; line += 32)
        __builtin_prefetch(bones + line);
    const size_t vertexBytes = std::min<size_t>(size_t(info.vertexCount - 1) * size_t(info.inStride), 512);
    for (size_t line = 0; line < vertexBytes; line += 32)
        __builtin_prefetch(info.inVertices + info.inStride + line);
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

void* DeformSkinnedMeshJob(void* info)
{
    DeformSkinnedMesh(*static_cast<SkinMeshInfo*>(info));
    return nullptr;
}
