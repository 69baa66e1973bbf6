/*
 * Skins small generated meshes through a RecordingGfxDevice and compares the bytes written with
 * values worked out by hand, or with a second run of the same mesh in another layout. The job
 * tests build a SkinTestMesh, turn it into a SkinMeshInfo that points into it, and submit it
 * between BeginSkinning and EndSkinning. Outputs are read after EndSkinning, when the jobs must
 * have finished writing. Results go either to a plain byte block or to a SkinTestVBO mapped for
 * the job. The last test checks the layout of SkinMeshInfo's own buffer, without a device or
 * scheduler.
 */
#include "Runtime/GfxDevice/Kernels/SkinningKernels.h"
#include "Runtime/GfxDevice/SkinMeshInfo.h"
#include "Runtime/GfxDevice/Testing/RecordingGfxDevice.h"
#include "Runtime/Jobs/JobScheduler.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
// A destination whose stream 0 maps into its own block (or refuses to).
class SkinTestVBO : public RecordingVBO
{
public:
    SkinTestVBO(GfxCallLog& log, size_t bytes, bool mappable) : RecordingVBO(log), block(bytes), m_Mappable(mappable) {}
    bool MapVertexStream(MappedVertexStream& out, uint32_t stream) override
    {
        if (!m_Mappable || stream != 0)
            return false;
        out.data = block.data();
        // Set by hand because the tests ask IsVertexStreamMapped whether the stream is still held.
        m_StreamMapped[0] = 1;
        ++maps;
        return true;
    }
    void UnmapVertexStream(uint32_t stream) override { m_StreamMapped[stream] = 0; }

    std::vector<uint8_t> block;
    int maps = 0;

private:
    bool m_Mappable;
};

// Vertices of position and normal, padded to `stride` bytes.
struct SkinTestMesh
{
    std::vector<uint8_t> vertices;
    std::vector<BoneInfluence2> skin;
    int stride;

    // Vertex v sits at (v, 1, -2) with normal (0, 1, 0), and all vertices share the same two
    // weights on bones 0 and 1. The stride must be at least 24, the size of the six floats, or the
    // last copy would run past the block.
    SkinTestMesh(int count, int strideBytes, float weight0, float weight1) : stride(strideBytes)
    {
        vertices.assign(size_t(count) * size_t(stride), 0);
        for (int v = 0; v < count; ++v)
        {
            const float pn[6] = {float(v), 1.0f, -2.0f, 0.0f, 1.0f, 0.0f};
            std::memcpy(&vertices[size_t(v) * size_t(stride)], pn, sizeof pn);
            skin.push_back({{weight0, weight1}, {0, 1}});
        }
    }

    // Bone 0 moves by (1, 0, 0), bone 1 doubles.
    SkinMeshInfo MakeInfo(uint8_t* out) const
    {
        SkinMeshInfo info;
        info.bonesPerVertex = 2;
        // Skin and vertices are borrowed by pointer, so the mesh has to outlive the jobs.
        info.compactSkin = skin.data();
        info.boneCount = 2;
        info.inVertices = vertices.data();
        info.outVertices = out;
        info.inStride = info.outStride = stride;
        info.normalOffset = 12;
        info.skinNormals = true;
        info.vertexCount = int(skin.size());
        // The bone count has to be set before this call: the buffer is sized from it, and
        // cachedPose points into that buffer.
        EXPECT_TRUE(info.AllocateBuffer());
        info.cachedPose[0].SetTranslate(Vector3f(1, 0, 0));
        info.cachedPose[1].SetScale(Vector3f(2, 2, 2));
        return info;
    }
};

// Copies bytes instead of casting the pointer, as a byte buffer need not be aligned for floats.
Vector3f SkinTestFloat3(const uint8_t* p)
{
    Vector3f v;
    std::memcpy(&v, p, 12);
    return v;
}

// The device is a member, so it is built before SetUp starts the scheduler and destroyed after
// TearDown has stopped it.
class SkinningJobsTest : public testing::Test
{
protected:
    void SetUp() override { CreateJobScheduler(4); }
    void TearDown() override { DestroyJobScheduler(); }
    RecordingGfxDevice device;
};

TEST_F(SkinningJobsTest, JobsOnWorkersSkinEveryMeshWithItsWeightsAsGiven)
{
    // Weights summing to 1 and to 2: both used as they are.
    const SkinTestMesh halves(300, 24, 0.5f, 0.5f), ones(300, 24, 1.0f, 1.0f);
    std::vector<std::vector<uint8_t>> outputs(8, std::vector<uint8_t>(300 * 24));
    device.BeginSkinning(8);
    for (int m = 0; m < 8; ++m)
        EXPECT_TRUE(device.SkinMesh((m % 2 ? ones : halves).MakeInfo(outputs[size_t(m)].data()), nullptr));
    device.EndSkinning();
    for (int m = 0; m < 8; ++m)
    {
        // Bone 0 takes vertex 299 from (299, 1, -2) to (300, 1, -2) and bone 1 to (598, 2, -4).
        // Halves sum to (449, 1.5, -3), ones to (898, 3, -6). The normal ignores the translation
        // and is not rescaled to unit length: 0.5 * 1 + 0.5 * 2 = 1.5.
        const uint8_t* last = outputs[size_t(m)].data() + 299 * 24;
        if (m % 2 == 0)
        {
            EXPECT_EQ(SkinTestFloat3(last), Vector3f(1.5f * 299 + 0.5f, 1.5f, -3.0f)) << m;
            EXPECT_EQ(SkinTestFloat3(last + 12), Vector3f(0, 1.5f, 0)) << m;
        }
        else
            EXPECT_EQ(SkinTestFloat3(last), Vector3f(3.0f * 299 + 1.0f, 3.0f, -6.0f)) << m;
    }
}

TEST_F(SkinningJobsTest, PaddedVerticesTakeThePortablePathAndMatchTheVectorKernel)
{
    const SkinTestMesh packed(7, 24, 0.25f, 0.75f), padded(7, 32, 0.25f, 0.75f);
    // The 0xEE fill makes a stray write into the padding visible.
    std::vector<uint8_t> fromKernel(7 * 24), fromPortable(7 * 32, 0xEE);
    device.BeginSkinning(2);
    device.SkinMesh(packed.MakeInfo(fromKernel.data()), nullptr);
    device.SkinMesh(padded.MakeInfo(fromPortable.data()), nullptr);
    device.EndSkinning();
    for (int v = 0; v < 7; ++v)
        for (int offset : {0, 12})
        {
            const Vector3f a = SkinTestFloat3(&fromKernel[size_t(v) * 24 + size_t(offset)]);
            const Vector3f b = SkinTestFloat3(&fromPortable[size_t(v) * 32 + size_t(offset)]);
            EXPECT_NEAR(Magnitude(a - b), 0.0f, 1e-5f) << v << " " << offset;
        }
    // Bytes 0 to 23 of vertex 0 are position and normal, so 24 is its first padding byte.
    EXPECT_EQ(fromPortable[24], 0xEE) << "padding is not written";
}

TEST_F(SkinningJobsTest, DestinationsAreMappedWrittenAndUnmappedAndAnUnmappableOneDropsItsJob)
{
    const SkinTestMesh mesh(4, 24, 1.0f, 0.0f);
    SkinTestVBO mappable(device.log, 4 * 24, true), refusing(device.log, 0, false);
    device.BeginSkinning(2);
    EXPECT_TRUE(device.SkinMesh(mesh.MakeInfo(nullptr), &mappable));
    SkinMeshInfo dropped = mesh.MakeInfo(nullptr);
    // Two jobs were announced but one is refused; EndSkinning must still complete and unmap the
    // other.
    EXPECT_FALSE(device.SkinMesh(dropped, &refusing));
    EXPECT_TRUE(mappable.IsVertexStreamMapped(0));
    device.EndSkinning();
    EXPECT_FALSE(mappable.IsVertexStreamMapped(0));
    EXPECT_EQ(mappable.maps, 1);
    // Full weight on bone 0 moves vertex 3 from (3, 1, -2) by one in x.
    EXPECT_EQ(SkinTestFloat3(mappable.block.data() + 3 * 24), Vector3f(4, 1, -2));
}

TEST(SkinMeshInfoTest, TheBufferHoldsTheMatricesThenTheWeightsAndReleaseForgetsIt)
{
    SkinMeshInfo info;
    // With no bones and no blend shapes there is nothing to hold, which counts as success without
    // a block.
    EXPECT_TRUE(info.AllocateBuffer());
    EXPECT_EQ(info.allocatedBuffer, nullptr);
    info.boneCount = 3;
    info.blendshapeCount = 2;
    ASSERT_TRUE(info.AllocateBuffer());
    EXPECT_EQ(reinterpret_cast<uintptr_t>(info.allocatedBuffer) % 64, 0u);
    EXPECT_EQ(static_cast<void*>(info.cachedPose), info.allocatedBuffer);
    // Three matrices of 64 bytes put the first weight at byte 192.
    EXPECT_EQ(reinterpret_cast<uint8_t*>(info.blendshapeWeights), static_cast<uint8_t*>(info.allocatedBuffer) + 3 * 64);
    info.Release();
    EXPECT_EQ(info.allocatedBuffer, nullptr);
    EXPECT_EQ(info.cachedPose, nullptr);
}
} // namespace
