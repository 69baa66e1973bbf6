#pragma once
// One fuzz input: the first byte picks vertex data or a whole mesh, the
// rest is its stored form. What was read is then used the way the engine
// uses it: woken, walked for triangles, bounds, normals and bone boxes,
// deformed by its blend shapes and skinned.
// Needs the mesh class started.
#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/GfxDevice/SkinMeshInfo.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/VertexDataTransfer.h"

// Every channel of a mesh that was accepted, applied at several weights to
// positions: the blend-shape records must stay inside their arrays.
inline void FuzzBlendShapes(const Mesh& mesh)
{
    const std::size_t channels = mesh.m_Shapes.channels.size();
    if (channels == 0)
        return;
    std::vector<std::uint8_t> positions(std::size_t(mesh.GetVertexCount()) * 12 + 12);
    std::vector<float> weights(channels);
    for (float weight : {0.5f, 50.0f, 100.0f, 1000.0f})
    {
        weights.assign(channels, weight);
        SkinMeshInfo info;
        info.inVertices = positions.data();
        info.inStride = 12;
        info.vertexCount = int(mesh.GetVertexCount());
        info.blendshapeCount = int(channels);
        info.blendshapeWeights = weights.data();
        info.blendshapes = &mesh.m_Shapes;
        std::vector<std::uint8_t> out(positions.size());
        ApplyBlendShapes(info, out.data());
    }
}

// An accepted skinned mesh deformed on the CPU as a renderer does it, with
// 1, 2 and 4 bones per vertex and its blend shapes at full weight: the skin
// and shape records must stay inside the vertices and bind poses.
inline void FuzzSkinning(Mesh& mesh)
{
    const int bindPoses = int(mesh.m_BindPose.size());
    const VertexData& vertices = mesh.GetVertexData();
    const StreamInfo& stream = vertices.m_Streams[0];
    if (bindPoses == 0 || mesh.m_Skin.empty() || mesh.GetMaxBoneIndex() >= bindPoses || mesh.GetVertexCount() == 0 ||
        vertices.m_Data == nullptr || !vertices.HasChannel(kChannelVertex) || vertices.m_Channels[kChannelVertex].stream != 0)
        return;
    std::vector<std::uint8_t> out(std::size_t(mesh.GetVertexCount()) * stream.stride);
    const std::vector<float> weights(mesh.m_Shapes.channels.size(), 100.0f);
    for (int bones : {1, 2, 4})
    {
        SkinMeshInfo info;
        info.boneCount = bindPoses;
        info.blendshapeCount = int(weights.size());
        info.vertexCount = int(mesh.GetVertexCount());
        if (!info.AllocateBuffer())
            return;
        for (int b = 0; b < bindPoses; ++b)
            info.cachedPose[b].SetIdentity();
        std::copy(weights.begin(), weights.end(), info.blendshapeWeights);
        info.blendshapes = &mesh.m_Shapes;
        info.bonesPerVertex = bones;
        info.compactSkin = mesh.GetSkinInfluence(bones);
        info.inVertices = vertices.m_Data + stream.offset;
        info.outVertices = out.data();
        info.inStride = info.outStride = int(stream.stride);
        info.skinNormals = vertices.HasChannel(kChannelNormal) && vertices.m_Channels[kChannelNormal].stream == 0;
        info.normalOffset = vertices.m_Channels[kChannelNormal].offset;
        info.skinTangents = vertices.HasChannel(kChannelTangent) && vertices.m_Channels[kChannelTangent].stream == 0;
        info.tangentOffset = vertices.m_Channels[kChannelTangent].offset;
        if (info.compactSkin != nullptr)
            DeformSkinnedMesh(info);
        info.Release();
    }
}

template<class Cacher> void FuzzMeshInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return;
    const bool wholeMesh = data[0] % 2 == 1;
    const std::vector<std::uint8_t> bytes(data + 1, data + size);
    Cacher cacher(bytes, 256);
    BinaryReadTransfer transfer(kNoTransferInstructionFlags);
    transfer.GetCachedReader().InitRead(cacher, 0, bytes.size());
    if (!wholeMesh)
    {
        VertexData vertices;
        vertices.Transfer(transfer);
        for (int c = 0; c < kShaderChannelCount; ++c)
            if (const std::uint8_t* p = vertices.GetChannelPointer(c))
                for (std::uint32_t v = 0; v < vertices.m_VertexCount; ++v)
                    (void)*(volatile const std::uint8_t*)(p + std::size_t(v) * vertices.GetChannelStride(c));
        return;
    }
    auto* mesh = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    mesh->VirtualTransfer(transfer);
    mesh->AwakeFromLoad(kDidLoadFromDisk);
    std::vector<std::uint32_t> triangles;
    mesh->GetTriangles(triangles);
    mesh->RecalculateBounds();
    mesh->GetMaxBoneIndex();
    mesh->GetCachedBonesBounds();
    mesh->GetSkinInfluence(2);
    mesh->RecalculateNormals();
    FuzzBlendShapes(*mesh);
    FuzzSkinning(*mesh);
    mesh->MainThreadCleanup();
    DestroySingleObject(mesh);
}
