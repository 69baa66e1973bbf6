#pragma once
// One fuzz input: the first byte picks vertex data or a whole mesh, the
// rest is its stored form. What was read is then used the way the engine
// uses it: woken, walked for triangles, bounds, normals and bone boxes.
// Needs the mesh class started.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/VertexDataTransfer.h"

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
    mesh->MainThreadCleanup();
    DestroySingleObject(mesh);
}
