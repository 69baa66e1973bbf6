// The cloth renderer: when it refills its buffer and with which channels,
// what it draws, its bounds and transform information, and pausing the
// cloth while it is not visible.
#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/PhysicsModule/ClothRenderer.h"
#include "Runtime/PhysicsModule/Tests/ClothTestFixture.h"

namespace
{
// Binds the channels to shader inputs in the order given, counting from 1: vertex and normal
// become inputs 1 and 2.
ChannelAssigns ClothChannels(std::initializer_list<int> channels)
{
    ChannelAssigns assigns;
    int input = 1;
    for (int channel : channels)
        assigns.Bind(channel, input++);
    return assigns;
}

// Adds a cloth renderer to the shared scene. Uploads and draws are read from the counters of the
// test buffer that the fixture's device hands out.
class ClothRendererTest : public ClothTest
{
protected:
    ClothRenderer* AddRenderer(InteractiveCloth& cloth)
    {
        std::string error;
        auto* renderer = static_cast<ClothRenderer*>(
            AddComponent(*cloth.GetGameObjectPtr(), ClothRenderer::kClassID, nullptr, &error));
        EXPECT_NE(nullptr, renderer) << error;
        return renderer;
    }
    // The cast holds because ClothTestDevice creates nothing but ClothTestVBO. The renderer must
    // have a buffer, as the pointer is dereferenced unchecked.
    ClothTestVBO& VBOOf(const ClothRenderer& renderer) { return *static_cast<ClothTestVBO*>(renderer.GetVBO()); }
};
} // namespace

TEST_F(ClothRendererTest, RefillsOnlyForNewStepsNewChannelsOrALostBuffer)
{
    InteractiveCloth* cloth = MakeCloth(Grid(3, 0.5f));
    ClothRenderer* renderer = AddRenderer(*cloth);
    ASSERT_NE(nullptr, renderer->GetVBO());
    ClothTestVBO& vbo = VBOOf(*renderer);
    const ChannelAssigns plain = ClothChannels({kChannelVertex, kChannelNormal});
    renderer->Render(0, plain);
    EXPECT_EQ(1, vbo.vertexUploads);
    EXPECT_EQ(0u, cloth->m_NumVerticesWritten); // the step is consumed
    EXPECT_EQ(1, vbo.draws);
    // A 3 x 3 grid has four quads of two triangles: 4 * 2 * 3 = 24 indices.
    EXPECT_EQ(24u, vbo.drawnIndices);
    EXPECT_EQ(9u, vbo.drawnVertices);
    // No step has run and the channels are the same, so this draw reuses the uploaded data.
    renderer->Render(0, plain);
    EXPECT_EQ(1, vbo.vertexUploads);
    EXPECT_EQ(2, vbo.draws);

    // A textured pass asks for more; the grid has no second uvs.
    renderer->Render(0, ClothChannels({kChannelVertex, kChannelNormal, kChannelTexCoord0, kChannelTexCoord1}));
    EXPECT_EQ(2, vbo.vertexUploads);
    // The missing second uvs are reported as unavailable instead of being uploaded, and the draw
    // goes ahead without them.
    EXPECT_EQ(kVertexMask | kNormalMask | kTexCoord0Mask, renderer->GetUploadedChannels());
    EXPECT_EQ(uint32_t(kTexCoord1Mask), renderer->GetUnavailableChannels());
    // Position 12, normal 12 and one uv pair 8 bytes make 32; the absent uvs take no room.
    EXPECT_EQ(32u, vbo.GetCopyStreams()[0].stride);

    // A step of the main scene brings new positions.
    GetMainPhysicsScene()->Simulate(0.02f);
    renderer->Render(0, plain);
    EXPECT_EQ(3, vbo.vertexUploads);
    Vector3f first;
    // Position comes first in the interleaved stream, so vertex 0 starts at byte 0. Gravity has
    // pulled it below its starting height of 0.
    std::memcpy(&first, vbo.GetStreamData(0), sizeof(first));
    EXPECT_EQ(cloth->m_Vertices[0], first);
    EXPECT_LT(first.y, 0.0f);

    // Neither a step nor a channel is new here; the lost buffer alone forces the refill.
    vbo.lost = true;
    renderer->Render(0, plain);
    EXPECT_EQ(4, vbo.vertexUploads);
}

// The grid has no colors, yet color counts as uploaded and not as unavailable, because the
// renderer fills in opaque white.
TEST_F(ClothRendererTest, ColorIsAlwaysThereAndWhiteWithoutMeshColors)
{
    InteractiveCloth* cloth = MakeCloth(Grid(3, 0.5f));
    ClothRenderer* renderer = AddRenderer(*cloth);
    renderer->Render(0, ClothChannels({kChannelVertex, kChannelColor}));
    EXPECT_EQ(uint32_t(kVertexMask | kColorMask), renderer->GetUploadedChannels());
    EXPECT_EQ(0u, renderer->GetUnavailableChannels());
    ClothTestVBO& vbo = VBOOf(*renderer);
    ColorRGBA32 color;
    // Color follows the 12 bytes of position, which also gives the stride of 12 + 4 = 16.
    std::memcpy(&color, vbo.GetStreamData(0) + 12, sizeof(color));
    EXPECT_EQ((ColorRGBA32{255, 255, 255, 255}), color);
    EXPECT_EQ(16u, vbo.GetCopyStreams()[0].stride);
}

TEST_F(ClothRendererTest, TearingKeepsTextureCoordinatesAvailable)
{
    InteractiveCloth* cloth = MakeCloth(Grid(3, 0.5f), 0.5f);
    ClothRenderer* renderer = AddRenderer(*cloth);
    // Plays a tear by hand: the tear factor reserved slots 9 to 17, and slot 9 is made a copy of
    // vertex 4. The mesh has no uv for a tenth vertex, so it has to come through the parent index.
    cloth->m_ParentIndices[9] = 4;
    cloth->m_Vertices[9] = cloth->m_Vertices[4];
    cloth->m_NumVerticesWritten = 10;
    renderer->Render(0, ClothChannels({kChannelVertex, kChannelTexCoord0}));
    EXPECT_EQ(uint32_t(kVertexMask | kTexCoord0Mask), renderer->GetUploadedChannels());
    EXPECT_EQ(10u, VBOOf(*renderer).drawnVertices);
}

TEST_F(ClothRendererTest, IdentityWorldMatrixAndBoundsThatFollowTheCloth)
{
    InteractiveCloth* cloth = MakeCloth(Grid(3, 0.5f), 0.0f, {4, 1, 0});
    ClothRenderer* renderer = AddRenderer(*cloth);
    const TransformInfo& info = renderer->GetTransformInfo();
    Matrix4x4f identity;
    identity.SetIdentity();
    EXPECT_EQ(0, std::memcmp(&identity, &info.worldMatrix, sizeof(identity)));
    EXPECT_EQ(0u, info.transformType);
    // The grid spans x from 0 to 1, so its center is 0.5, plus the object's 4 in world space.
    EXPECT_FLOAT_EQ(4.5f, info.worldAABB.m_Center.x);
    EXPECT_FLOAT_EQ(1.0f, info.worldAABB.m_Center.y);
    EXPECT_FLOAT_EQ(0.5f, info.localAABB.m_Center.x); // the bounds in the object's frame
    EXPECT_FLOAT_EQ(0.0f, info.localAABB.m_Center.y);
}

// A cloth has two separate reasons to be paused, being suspended by its renderer and being
// disabled. It runs again once neither holds.
TEST_F(ClothRendererTest, InvisibleRendererPausesItsClothUnlessToldNotTo)
{
    InteractiveCloth* cloth = MakeCloth(Grid(3, 0.5f));
    ClothRenderer* renderer = AddRenderer(*cloth);
    renderer->RendererBecameInvisible();
    renderer->RendererBecameInvisible(); // one request, however often it is told
    EXPECT_EQ(1, cloth->GetSuspendCount());
    EXPECT_TRUE(cloth->GetKitCloth()->IsSleeping());
    renderer->RendererBecameVisible();
    EXPECT_EQ(0, cloth->GetSuspendCount());
    EXPECT_FALSE(cloth->GetKitCloth()->IsSleeping());

    // Disabled while out of sight: stays paused until enabled again.
    renderer->RendererBecameInvisible();
    cloth->SetEnabled(false);
    // Lifts the suspension, but the disabled state still keeps the cloth asleep.
    renderer->RendererBecameVisible();
    EXPECT_TRUE(cloth->GetKitCloth()->IsSleeping());
    cloth->SetEnabled(true);
    EXPECT_FALSE(cloth->GetKitCloth()->IsSleeping());

    // With the option off, going out of sight no longer places a suspend request.
    renderer->SetPauseWhenNotVisible(false);
    renderer->RendererBecameInvisible();
    EXPECT_EQ(0, cloth->GetSuspendCount());
    EXPECT_FALSE(cloth->GetKitCloth()->IsSleeping());
}

TEST_F(ClothRendererTest, WithoutAClothNothingIsDrawnAndTheBufferGoesOnce)
{
    Ruvov::GameObject* object = CreateGameObject("Bare", {"Transform"});
    objects.push_back(object);
    std::string error;
    auto* renderer = static_cast<ClothRenderer*>(AddComponent(*object, ClothRenderer::kClassID, nullptr, &error));
    ASSERT_NE(nullptr, renderer);
    // This repeats the awake that came with adding the component; a second buffer would raise the
    // created count to 2.
    renderer->AwakeFromLoad(kDefaultAwakeFromLoad); // keeps its buffer
    EXPECT_EQ(1, device.created);
    renderer->Render(0, ClothChannels({kChannelVertex}));
    renderer->RendererBecameInvisible();
    EXPECT_EQ(0, VBOOf(*renderer).draws);
    // Destroyed inside the test so the buffer's release can be counted. The fixture's list then
    // resolves to null and skips the object.
    DestroyObjectHighLevel(object);
    EXPECT_EQ(1, device.deleted);
}
