/*
 * Builds one small mesh in code and serialises it twice, giving inputs that get past the reader's
 * checks and into the code behind them. MakeMeshFuzzSeeds fills the mesh, and MakeMeshFuzzSeed
 * writes a value and puts the selector byte in front.
 */
#pragma once
// Valid inputs of the mesh fuzz body: a skinned quad with normals, colours,
// two bones and one blend-shape channel, written whole (selector 1) and as
// its vertex data alone (selector 0). Needs the mesh class started.
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Serialize/Tests/TransferFixtures.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Meshes/Fuzz/MeshFuzzBody.h"

#include <type_traits>
#include <vector>

template<class Value> Bytes MakeMeshFuzzSeed(std::uint8_t selector, Value& value)
{
    BlockMemoryCacheWriter memory;
    BinaryWriteTransfer transfer(kNoTransferInstructionFlags);
    transfer.GetCachedWriter().InitWrite(memory);
    // Objects go through VirtualTransfer because the body of the Mesh::Transfer template exists
    // only in Mesh.cpp; plain values such as VertexData are transferred directly.
    if constexpr (std::is_base_of_v<Object, Value>)
        value.VirtualTransfer(transfer);
    else
        value.Transfer(transfer);
    transfer.GetCachedWriter().CompleteWriting();
    Bytes seed = CopyWrittenBytes(memory);
    // FuzzMeshInput takes this byte off again and tests whether it is odd, so the stored form
    // itself starts at the second byte.
    seed.insert(seed.begin(), selector);
    return seed;
}

inline std::vector<Bytes> MakeMeshFuzzSeeds()
{
    Mesh* mesh = CreateMeshFromCode();
    mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    const Vector3f positions[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    mesh->SetVertices(positions, 4);
    const std::uint32_t triangles[] = {0, 1, 2, 0, 2, 3};
    mesh->SetTriangles(triangles, 6, 0, kPrimitiveTriangles);
    const std::vector<Vector3f> normals(4, Vector3f(0, 0, 1));
    mesh->SetNormals(normals.data(), 4);
    const std::vector<ColorRGBA32> colors(4, ColorRGBA32{1, 2, 3, 4});
    mesh->SetColors32(colors.data(), 4);
    mesh->m_BindPose.resize(2);
    mesh->m_Skin.resize(4);
    // One record per vertex, as CheckReadData demands. The weights add up to 1, and even the
    // unused fourth slot names bone 0, since its index is checked whatever its weight.
    for (BoneInfluence& influence : mesh->m_Skin)
        influence = {{0.5f, 0.25f, 0.25f, 0}, {0, 1, 1, 0}};
    BlendShapeVertex shapeVertex;
    // The highest index that four vertices allow; 4 would get the whole mesh refused.
    shapeVertex.index = 3;
    shapeVertex.vertex = Vector3f(0, 0, 1);
    mesh->m_Shapes.vertices.push_back(shapeVertex);
    mesh->m_Shapes.shapes.push_back(MeshBlendShape{0, 1, false, false});
    mesh->m_Shapes.fullWeights.push_back(100.0f);
    MeshBlendShapeChannel channel;
    channel.name.Assign("lift", kMemGeometry);
    channel.nameHash = 1;
    channel.frameIndex = 0;
    channel.frameCount = 1;
    mesh->m_Shapes.channels.push_back(channel);

    std::vector<Bytes> seeds{MakeMeshFuzzSeed(1, *mesh), MakeMeshFuzzSeed(0, mesh->m_VertexData)};
    mesh->MainThreadCleanup();
    DestroySingleObject(mesh);
    return seeds;
}
