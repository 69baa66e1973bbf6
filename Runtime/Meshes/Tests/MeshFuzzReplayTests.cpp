// The fuzz body over systematic damage of valid stored forms.
#include "Runtime/Base/Testing/SavedFuzzInputs.h"
#include "Runtime/Core/Serialize/Testing/ByteSource.h"
#include "Runtime/Meshes/Fuzz/MeshFuzzBody.h"
#include "Runtime/Meshes/Tests/MeshTestSupport.h"

TEST_F(MeshTest, FuzzBodySurvivesEveryByteDamagedAndEveryLength)
{
    Mesh* mesh = NewQuad();
    const std::vector<Vector3f> normals(4, Vector3f(0, 0, 1));
    mesh->SetNormals(normals.data(), 4);
    const std::vector<ColorRGBA32> colors(4, ColorRGBA32{1, 2, 3, 4});
    mesh->SetColors32(colors.data(), 4);
    mesh->m_BindPose.resize(2);
    mesh->m_Skin.resize(4);
    for (BoneInfluence& influence : mesh->m_Skin)
        influence = {{0.5f, 0.5f, 0, 0}, {0, 1, 0, 0}};
    BlendShapeVertex shapeVertex;
    shapeVertex.index = 3;
    mesh->m_Shapes.vertices.push_back(shapeVertex);
    mesh->m_Shapes.shapes.push_back(MeshBlendShape{0, 1, false, false});

    Bytes meshSeed{1};
    const Bytes written = WriteObject(*mesh);
    meshSeed.insert(meshSeed.end(), written.begin(), written.end());
    Bytes vertexSeed{0};
    {
        BlockMemoryCacheWriter memory;
        BinaryWriteTransfer transfer(kNoTransferInstructionFlags);
        transfer.GetCachedWriter().InitWrite(memory);
        mesh->m_VertexData.Transfer(transfer);
        transfer.GetCachedWriter().CompleteWriting();
        const Bytes vertexBytes = CopyWrittenBytes(memory);
        vertexSeed.insert(vertexSeed.end(), vertexBytes.begin(), vertexBytes.end());
    }

    SetGfxDevice(nullptr); // the readers alone, without uploads
    LogCapture log;
    for (const Bytes& seed : {meshSeed, vertexSeed})
    {
        FuzzMeshInput<ByteSource>(seed.data(), seed.size());
        for (std::size_t at = 1; at < seed.size(); ++at)
            for (std::uint8_t value : {std::uint8_t(0x00), std::uint8_t(0xFF), std::uint8_t(0x80), std::uint8_t(0x7F)})
            {
                Bytes damaged = seed;
                damaged[at] = value;
                FuzzMeshInput<ByteSource>(damaged.data(), damaged.size());
            }
        for (std::size_t length = 1; length < seed.size(); ++length)
            FuzzMeshInput<ByteSource>(seed.data(), length);
    }
    SetGfxDevice(&device);
}

// Everything the fuzzer kept under Fuzz/crashes.
TEST_F(MeshTest, FuzzBodyRunsTheSavedInputsCleanly)
{
    SetGfxDevice(nullptr);
    LogCapture log;
    ReplaySavedFuzzInputs(FUZZ_CRASHES_DIR, [](const std::uint8_t* data, std::size_t size) {
        FuzzMeshInput<ByteSource>(data, size);
    });
    SetGfxDevice(&device);
}
