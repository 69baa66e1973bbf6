/*
 * Checks how a mesh fills and keeps its vertex and index buffers, with tests for the skin forms,
 * bone bounds, ID pool and raw draws that go with them. The buffer tests run on a recording device
 * that logs its calls as text; they clear the log, act, and compare what was added. GetSharedVBO
 * makes the buffer on first use and remembers which channels it holds, so what a later call
 * uploads depends on the calls before it. CopyToVBO fills a buffer handed in by the caller, which
 * lets a test look at the vertex description itself.
 */
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/Meshes/DrawUtil.h"
#include "Runtime/Meshes/MeshIDPool.h"
#include "Runtime/Meshes/Tests/MeshTestSupport.h"

namespace
{
// Keeps creation, deletion and uploads and drops all other device calls, so the lists do not
// depend on state changes in between. rfind with position 0 can only match at the start, which
// makes it a prefix test.
std::vector<std::string> UploadCalls(const GfxCallLog& log)
{
    std::vector<std::string> calls;
    for (const std::string& call : log.calls)
        if (call.rfind("VBO::Upload", 0) == 0 || call == "CreateVBO" || call == "DeleteVBO")
            calls.push_back(call);
    return calls;
}

// Records the vertex description of the last upload.
class DescriptionVBO : public RecordingVBO
{
public:
    using RecordingVBO::RecordingVBO;
    void UploadVertexData(const SourceVertexData& data) override
    {
        // Keeps the description before passing it on, so the call is still logged by the base
        // class.
        last = data;
        RecordingVBO::UploadVertexData(data);
    }
    SourceVertexData last;
};
} // namespace

TEST_F(MeshTest, SharedBufferIsMadeOnDemandAndGrowingMaskReuploadsVerticesOnly)
{
    Mesh* mesh = NewQuad();
    device.log.Clear();
    ASSERT_NE(mesh->GetSharedVBO(0), nullptr);
    EXPECT_EQ(UploadCalls(device.log),
              (std::vector<std::string>{"CreateVBO", "VBO::UploadVertexData 4", "VBO::UploadIndexData 6"}));
    // A mask of 0 still uploads positions. Later requests add to this mask: asking for uv0 uploads
    // the vertices again with both channels, while the indices are left alone.
    EXPECT_EQ(mesh->m_ChannelsInVBO, kVertexMask);
    device.log.Clear();
    mesh->GetSharedVBO(kVertexMask);
    EXPECT_TRUE(UploadCalls(device.log).empty());
    mesh->GetSharedVBO(kTexCoord0Mask);
    EXPECT_EQ(UploadCalls(device.log), (std::vector<std::string>{"VBO::UploadVertexData 4"}));
    EXPECT_EQ(mesh->m_ChannelsInVBO, kVertexMask | kTexCoord0Mask);
}

TEST_F(MeshTest, TheBufferIsMadeWithTheMeshsFlag)
{
    Mesh* plain = NewQuad();
    Mesh* flagged = NewQuad();
    // Set before the first GetSharedVBO, because the buffer takes the flag when it is made.
    flagged->m_VBOFlag = true;
    ASSERT_NE(plain->GetSharedVBO(kVertexMask), nullptr);
    ASSERT_NE(flagged->GetSharedVBO(kVertexMask), nullptr);
    EXPECT_FALSE(plain->GetSharedVBO(kVertexMask)->IsInternalMesh());
    EXPECT_TRUE(flagged->GetSharedVBO(kVertexMask)->IsInternalMesh());
}

TEST_F(MeshTest, NoIndicesMeansNoBuffer)
{
    Mesh* mesh = NewQuad();
    ASSERT_NE(mesh->GetSharedVBO(0), nullptr);
    // Dropping every sub-mesh drops the indices, so the next request must delete the buffer made
    // above and return null.
    mesh->SetSubMeshCount(0, false);
    device.log.Clear();
    EXPECT_EQ(mesh->GetSharedVBO(0), nullptr);
    EXPECT_EQ(UploadCalls(device.log), (std::vector<std::string>{"DeleteVBO"}));
}

TEST_F(MeshTest, MissingUv1ReadsUv0AndMissingColourIsAddedWhite)
{
    Mesh* mesh = NewQuad();
    const std::vector<Vector2f> uv(4, Vector2f{0.5f, 0.25f});
    mesh->SetUv(0, uv.data(), 4);
    GfxCallLog log;
    DescriptionVBO vbo(log);
    ASSERT_TRUE(mesh->CopyToVBO(kColorMask, vbo));
    const ChannelInfo& uv0 = vbo.last.channels[kChannelTexCoord0];
    const ChannelInfo& uv1 = vbo.last.channels[kChannelTexCoord1];
    EXPECT_EQ(std::memcmp(&uv0, &uv1, sizeof(ChannelInfo)), 0);
    // The stream's mask must name uv1 as well, since the copied channel reads from uv0's stream.
    EXPECT_NE(vbo.last.streams[uv0.stream].channelMask & kTexCoord1Mask, 0u);
    EXPECT_FALSE(mesh->GetVertexData().HasChannel(kChannelTexCoord1)); // only the description
    // Unlike uv1, the missing colour is added to the mesh's own vertex data, so it stays after the
    // upload.
    ASSERT_TRUE(mesh->GetVertexData().HasChannel(kChannelColor));
    EXPECT_EQ(mesh->GetVertexData().MakeStrideIterator<ColorRGBA32>(kChannelColor)[3],
              (ColorRGBA32{255, 255, 255, 255}));
    Mesh* empty = NewMesh();
    EXPECT_FALSE(empty->CopyToVBO(kVertexMask, vbo));
}

TEST_F(MeshTest, SkinFormsAndLargestBone)
{
    Mesh* mesh = NewQuad();
    EXPECT_EQ(mesh->GetSkinInfluence(2), nullptr);
    EXPECT_EQ(mesh->GetMaxBoneIndex(), 0);
    // The call above stored 0 as the largest index; -1 makes the mesh work it out again from the
    // new skin.
    mesh->m_MaxBoneIndex = -1;
    mesh->m_Skin.resize(4);
    for (int v = 0; v < 4; ++v)
        mesh->m_Skin[v] = {{0.6f, 0.2f, 0.2f, 0}, {v, 2 * v + 1, 0, 0}};
    const auto* two = static_cast<const BoneInfluence2*>(mesh->GetSkinInfluence(2));
    ASSERT_NE(two, nullptr);
    // The two-bone form keeps the first two weights and scales them to a sum of 1: 0.6 / 0.8 =
    // 0.75 and 0.2 / 0.8 = 0.25.
    EXPECT_FLOAT_EQ(two[1].weight[0], 0.75f);
    EXPECT_FLOAT_EQ(two[1].weight[1], 0.25f);
    EXPECT_EQ(two[1].boneIndex[1], 3);
    const auto* one = static_cast<const int*>(mesh->GetSkinInfluence(1));
    EXPECT_EQ(one[3], 3);
    // Four bones need no conversion, so the skin array itself is returned. Three bones have no
    // form and give null.
    EXPECT_EQ(mesh->GetSkinInfluence(4), mesh->m_Skin.data());
    EXPECT_EQ(mesh->GetSkinInfluence(3), nullptr);
    EXPECT_EQ(mesh->GetMaxBoneIndex(), 7);
}

TEST_F(MeshTest, BoneBoundsInBoneSpaceWithBlendShapeExtremes)
{
    Mesh* mesh = NewMesh();
    const Vector3f positions[] = {{0, 0, 1}};
    mesh->SetVertices(positions, 1);
    Matrix4x4f pose;
    pose.SetTranslate(Vector3f(0, 0, -1));
    mesh->m_BindPose.push_back(pose);
    mesh->m_BindPose.push_back(pose); // weighed by no vertex
    mesh->m_Skin.resize(1);
    mesh->m_Skin[0].weight[0] = 1;
    const DynamicArray<MinMaxAABB>& bounds = mesh->GetCachedBonesBounds();
    ASSERT_EQ(bounds.size(), 2u);
    // The bind pose moves the vertex from z = 1 to z = 0 in the bone's space, and the box is a
    // single point there.
    EXPECT_EQ(bounds[0].m_Min, Vector3f(0, 0, 0));
    EXPECT_EQ(bounds[0].m_Max, Vector3f(0, 0, 0));
    // A bone without vertices keeps the inverted box, which tells it apart from a real box around
    // the origin.
    EXPECT_EQ(bounds[1].m_Min.x, MinMaxAABB::kInfinity);
    EXPECT_EQ(bounds[1].m_Max.x, -MinMaxAABB::kInfinity);

    BlendShapeVertex offset;
    offset.vertex = Vector3f(2, 0, 0);
    mesh->m_Shapes.vertices.push_back(offset);
    // Adding a shape vertex directly does not drop the cached boxes, so they are cleared by hand
    // to be computed again. The offset stretches the box to x = 2.
    mesh->m_CachedBonesBounds.clear();
    EXPECT_EQ(mesh->GetCachedBonesBounds()[0].m_Max, Vector3f(2, 0, 0));
}

TEST_F(MeshTest, NonReadableMeshDropsItsCopiesAfterUploadUnlessSkinned)
{
    struct DeviceSideVBO : RecordingVBO
    {
        using RecordingVBO::RecordingVBO;
    };
    Mesh* mesh = NewQuad();
    mesh->m_IsReadable = false;
    mesh->AwakeFromLoad(kDefaultAwakeFromLoad);
    // The recording buffers keep no CPU copy: the mesh lets go of its own.
    EXPECT_EQ(mesh->GetVertexData().m_Data, nullptr);
    EXPECT_EQ(mesh->GetVertexCount(), 4u);
    EXPECT_TRUE(mesh->m_IndexBuffer.empty());
    EXPECT_NE(mesh->GetAvailableChannels() & kColorMask, 0u);
    VBO* buffer = mesh->m_VBO;
    device.log.Clear();
    // Normals are not in the buffer, but the data to upload them from is gone, so the existing
    // buffer is returned as it is.
    EXPECT_EQ(mesh->GetSharedVBO(kNormalMask), buffer);
    EXPECT_TRUE(UploadCalls(device.log).empty());

    Mesh* skinned = NewQuad();
    skinned->m_IsReadable = false;
    skinned->m_BindPose.resize(1);
    skinned->m_Skin.resize(4);
    skinned->m_VBO = nullptr;
    skinned->AwakeFromLoad(kDefaultAwakeFromLoad);
    // A skinned mesh keeps its vertices even when it is not readable.
    EXPECT_NE(skinned->GetVertexData().m_Data, nullptr);
}

TEST(MeshIDPoolTest, LastFreedIsHandedOutFirst)
{
    IDPool pool;
    EXPECT_EQ(pool.Allocate(), 1);
    EXPECT_EQ(pool.Allocate(), 2);
    EXPECT_EQ(pool.Allocate(), 3);
    pool.Free(1);
    pool.Free(3);
    // Freed numbers come back in reverse order, 3 and then 1. Only when none are left does the
    // pool go on counting, with 4.
    EXPECT_EQ(pool.Allocate(), 3);
    EXPECT_EQ(pool.Allocate(), 1);
    EXPECT_EQ(pool.Allocate(), 4);
}

TEST_F(MeshTest, RawDrawsClampTheSubMeshIndexComparedUnsigned)
{
    Mesh* mesh = NewQuad();
    mesh->SetSubMeshCount(3, false);
    const uint32_t triangle[] = {1, 2, 3};
    mesh->SetTriangles(triangle, 3, 2, kPrimitiveTriangles);
    ChannelAssigns channels;
    channels.Bind(kChannelVertex, 1);
    // Builds the expected log line from the sub-mesh itself, so the test does not depend on how
    // the index buffer is laid out.
    const auto drawOf = [&](int subMesh) {
        const SubMesh& run = mesh->GetSubMesh(subMesh);
        return "VBO::DrawSubMesh " + std::to_string(run.firstByte) + " " + std::to_string(run.indexCount) + " 0 " +
               std::to_string(run.firstVertex) + " " + std::to_string(run.vertexCount);
    };
    ASSERT_EQ(mesh->GetSubMesh(2).indexCount, 3u);
    // Of three sub-meshes, 2 is the last valid index and 7 is clamped to it. Compared unsigned, -1
    // is 4294967295, so it also becomes 2 and not 0.
    for (int index : {2, 7, -1})
    {
        device.log.Clear();
        DrawUtil::DrawMeshRaw(channels, *mesh, index);
        ASSERT_FALSE(device.log.calls.empty());
        EXPECT_EQ(device.log.calls.back(), drawOf(2)) << index;
    }
    device.log.Clear();
    DrawUtil::DrawMeshRaw(channels, *mesh, 0);
    EXPECT_EQ(device.log.calls.back(), drawOf(0));
}
