#pragma once
// One fuzz input: the first byte picks vertex data or a whole mesh, the
// rest is its stored form. What was read is then used the way the engine
// uses it: woken, walked for triangles, bounds, normals and bone boxes.
// Needs the mesh class started.
#include <cstddef>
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
    mesh->MainThreadCleanup();
    DestroySingleObject(mesh);
}
