// The fuzz body over systematic damage of valid stored forms.
#include "Runtime/Base/Testing/SavedFuzzInputs.h"
#include "Runtime/Core/Serialize/Testing/ByteSource.h"
#include "Runtime/Meshes/Fuzz/MeshFuzzSeeds.h"
#include "Runtime/Meshes/Tests/MeshTestSupport.h"

TEST_F(MeshTest, FuzzBodySurvivesEveryByteDamagedAndEveryLength)
{
    const std::vector<Bytes> seeds = MakeMeshFuzzSeeds();
    ASSERT_EQ(seeds.size(), 2u);
    {
        // The whole mesh is accepted as written, so its skin and blend shape
        // reach the deformation.
        LogCapture quiet;
        Mesh* read = NewEmptyMesh();
        EXPECT_FALSE(ReadObject(*read, Bytes(seeds[0].begin() + 1, seeds[0].end())).outOfBounds);
        EXPECT_EQ(read->GetVertexCount(), 4u);
        EXPECT_EQ(read->m_Skin.size(), 4u);
        EXPECT_EQ(read->m_Shapes.channels.size(), 1u);
        EXPECT_TRUE(ErrorTexts(quiet).empty());
    }

    SetGfxDevice(nullptr); // the readers alone, without uploads
    LogCapture log;
    for (const Bytes& seed : seeds)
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
