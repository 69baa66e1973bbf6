#include "Runtime/GfxDevice/SkinMeshInfo.h"

#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/GfxDevice/Kernels/SkinningKernels.h"

#include <cstring>

namespace
{
// The blended matrix of one vertex's influences (weights used as given).
Matrix4x4f BlendBones(const SkinMeshInfo& info, int vertex)
{
    const Matrix4x4f* bones = info.cachedPose;
    if (info.bonesPerVertex == 1)
        return bones[static_cast<const int32_t*>(info.compactSkin)[vertex]];
    const int count = info.bonesPerVertex;
    const float* weights;
    const int32_t* indices;
    if (count == 2)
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
    Matrix4x4f blended;
    for (int e = 0; e < 16; ++e)
    {
        float sum = 0.0f;
        for (int b = 0; b < count; ++b)
            sum += weights[b] * bones[indices[b]].m_Data[e];
        blended.m_Data[e] = sum;
    }
    return blended;
}

Vector3f Load3(const uint8_t* p)
{
    Vector3f v;
    std::memcpy(&v, p, 12);
    return v;
}

void Store3(uint8_t* p, const Vector3f& v) { std::memcpy(p, &v, 12); }

// Any layout: positions at byte 0, normals and tangents at their offsets.
void SkinGeneric(const SkinMeshInfo& info)
{
    const bool normals = info.skinNormals;
    const bool tangents = normals && info.skinTangents;
    for (int v = 0; v < info.vertexCount; ++v)
    {
        const uint8_t* in = info.inVertices + size_t(v) * size_t(info.inStride);
        uint8_t* out = info.outVertices + size_t(v) * size_t(info.outStride);
        const Matrix4x4f m = BlendBones(info, v);
        Store3(out, m.MultiplyPoint3(Load3(in)));
        if (normals)
            Store3(out + info.normalOffset, m.MultiplyVector3(Load3(in + info.normalOffset)));
        if (tangents)
        {
            Store3(out + info.tangentOffset, m.MultiplyVector3(Load3(in + info.tangentOffset)));
            std::memcpy(out + info.tangentOffset + 12, in + info.tangentOffset + 12, 4);
        }
    }
}

// The vector kernels read and write packed position, normal, tangent.
bool IsPackedForKernels(const SkinMeshInfo& info)
{
    const bool normals = info.skinNormals;
    const bool tangents = normals && info.skinTangents;
    const int packed = 12 + (normals ? 12 : 0) + (tangents ? 16 : 0);
    return info.inStride == packed && info.outStride == packed && (!normals || info.normalOffset == 12) &&
           (!tangents || info.tangentOffset == 24);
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

void* SkinMeshInfo::SkinJob(void* data)
{
    const SkinMeshInfo& info = *static_cast<const SkinMeshInfo*>(data);
    if (info.vertexCount <= 0 || info.inVertices == nullptr || info.outVertices == nullptr)
        return nullptr;
    if (info.boneCount == 0 || info.cachedPose == nullptr)
    {
        std::memcpy(info.outVertices, info.inVertices, size_t(info.inStride) * size_t(info.vertexCount));
        return nullptr;
    }
    if (info.bonesPerVertex != 1 && info.bonesPerVertex != 2 && info.bonesPerVertex != 4)
        return nullptr;
    const SkinVerticesFunc kernel = SelectSkinVertices_NEON(info.bonesPerVertex, info.skinNormals, info.skinTangents);
    if (kernel != nullptr && IsPackedForKernels(info))
        kernel(info.cachedPose->GetPtr(), info.inVertices, info.inVertices + size_t(info.inStride) * size_t(info.vertexCount),
               info.compactSkin, info.outVertices);
    else
        SkinGeneric(info);
    return nullptr;
}
