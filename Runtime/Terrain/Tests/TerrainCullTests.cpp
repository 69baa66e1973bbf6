/*
 * Drives camera culls over two neighbouring terrains and checks what lands in the camera's
 * intermediate renderer queue and in each terrain's list of per-camera records. The fixture
 * registers both terrains with the terrain manager, so a test needs no direct call into a terrain:
 * it culls a camera and then reads the queue, the records or the patch trees. The frame clock, the
 * current camera, the terrain manager and the graphics device are global state, which is why setup
 * and teardown run in a fixed order. The last test goes one step further and renders the queued
 * nodes, counting buffer calls on a recording device.
 */
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Lifecycle/FrameClock.h"
#include "Runtime/Core/Lifecycle/Testing/ManualFrameClock.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/Testing/RecordingGfxDevice.h"
#include "Runtime/Renderers/IntermediateRenderers.h"
#include "Runtime/Renderers/Renderer.h"
#include "Runtime/Terrain/TerrainInstance.h"
#include "Runtime/Terrain/TerrainManager.h"
#include "Runtime/Terrain/Tests/TerrainTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
// Two 65 x 65 terrains side by side along x, culled by cameras looking along
// +z over them. Without the content shaders the splat materials warn; the
// capture keeps the log quiet.
class TerrainCullTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Installed before any terrain or camera exists, so that whatever reads frame time during
        // the test sees the manual clock.
        SetFrameClock(&clock);
        for (int i = 0; i < 2; ++i)
        {
            TerrainData& data = MakeTerrainData("Hills");
            Heightmap& heightmap = data.GetHeightmap();
            // The argument is a level count: 16 * 2^2 + 1 = 65 samples a side.
            heightmap.Resize(2);
            // One unit per sample step makes each terrain 64 units wide, so the second one, placed
            // at x = 64, starts exactly where the first ends.
            heightmap.m_Scale = Vector3f(1.0f, 40.0f, 1.0f);
            // Samples are stored column by column along x: with a height of 65, x = 1 and z = 2
            // land at index 67. The wave stays between 6000 and 18000, well inside int16_t.
            for (int x = 0; x < heightmap.m_Width; ++x)
                for (int z = 0; z < heightmap.m_Height; ++z)
                    heightmap.m_Heights[size_t(x) * size_t(heightmap.m_Height) + size_t(z)] =
                        int16_t(12000 + 6000 * std::sin(float(x) * 0.3f) * std::cos(float(z) * 0.2f));
            std::vector<int> recomputed;
            // The samples were written straight into the array, so the patches are brought up to
            // date here; the returned list is not needed.
            heightmap.RecomputeDirtyPatches(recomputed);
            datas.push_back(&data);
            Ruvov::GameObject* owner = MakeObject("terrain", {"Transform"});
            owner->GetTransform()->SetPosition(Vector3f(64.0f * float(i), 0.0f, 0.0f));
            terrains.push_back(std::make_unique<TerrainInstance>(*owner));
            terrains.back()->m_TerrainData = &data;
            // Kept equal to the transform by hand, because a difference between the two counts as
            // a move and makes the next cull drop the records.
            terrains.back()->m_Position = owner->GetTransform()->GetPosition();
            GetTerrainManager()->AddTerrainAndSetActive(terrains.back().get());
        }
        // Linked after the loop because both instances must exist. The first argument is the left
        // neighbour and the third the right one, and each side has to be told separately.
        terrains[0]->SetNeighbors(nullptr, nullptr, terrains[1].get(), nullptr);
        terrains[1]->SetNeighbors(terrains[0].get(), nullptr, nullptr, nullptr);
    }
    void TearDown() override
    {
        // Terrains leave the manager before they are freed, since it was given raw pointers. They
        // are also freed ahead of the game objects and terrain data they refer to.
        for (const std::unique_ptr<TerrainInstance>& terrain : terrains)
            GetTerrainManager()->RemoveTerrain(terrain.get());
        terrains.clear();
        GetRenderManager().SetCurrentCamera(nullptr);
        // Converting the handle yields null for an object a test has already destroyed, so nothing
        // is destroyed twice.
        for (const PPtr<Ruvov::GameObject>& gameObject : made)
            if (Ruvov::GameObject* alive = gameObject)
                DestroyObjectHighLevel(alive);
        for (const PPtr<TerrainData>& data : datas)
            if (TerrainData* alive = data)
                DestroySingleObject(alive);
        SetFrameClock(nullptr);
    }

    Ruvov::GameObject* MakeObject(const char* name, std::initializer_list<const char*> components)
    {
        // Objects created here are noted in the list that teardown destroys, so tests never delete
        // them themselves.
        Ruvov::GameObject* gameObject = CreateGameObject(name, components);
        made.push_back(gameObject);
        return gameObject;
    }
    Camera* MakeGrazingCamera(uint32_t cullingMask = 0xFFFFFFFFu)
    {
        Ruvov::GameObject* gameObject = MakeObject("camera", {"Transform", "Camera"});
        // x = 64 is the seam between the terrains, so the view takes in part of both.
        gameObject->GetTransform()->SetPosition(Vector3f(64.0f, 30.0f, -10.0f));
        Camera* camera = gameObject->QueryComponent<Camera>();
        camera->SetCullingMask(cullingMask);
        return camera;
    }
    // The camera's full cull, as the render loop runs it.
    static int QueuedBy(Camera& camera)
    {
        // Emptied first, so the returned count belongs to this cull alone and repeated calls do
        // not add up.
        camera.GetIntermediateRenderers().ClearFrom(0);
        VisibleSet visible;
        camera.CullDefault(visible);
        return camera.GetIntermediateRenderers().GetCount();
    }
    TerrainPatchTree* TreeFor(Camera& camera, int terrain)
    {
        // The tree lookup takes its camera from the render manager. Afterwards the current camera
        // is null, not the earlier one, so a test that depends on the current camera must set it
        // again.
        GetRenderManager().SetCurrentCamera(&camera);
        TerrainPatchTree* tree = terrains[size_t(terrain)]->GetPatchTreeForCurrentCamera();
        GetRenderManager().SetCurrentCamera(nullptr);
        return tree;
    }

    LogCapture quietShaderWarnings;
    // The global frame clock points at this member, so teardown has to reset it before the fixture
    // goes away.
    ManualFrameClock clock;
    std::vector<PPtr<TerrainData>> datas;
    std::vector<std::unique_ptr<TerrainInstance>> terrains;
    std::vector<PPtr<Ruvov::GameObject>> made;
};

TEST_F(TerrainCullTest, TheCamerasCullQueuesBothLinkedTerrainsOnThatCamera)
{
    Camera* camera = MakeGrazingCamera();
    EXPECT_GT(QueuedBy(*camera), 0);
    TerrainPatchTree* left = TreeFor(*camera, 0);
    TerrainPatchTree* right = TreeFor(*camera, 1);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    // The link is checked from both ends, and the outer left edge must stay without a neighbour.
    EXPECT_EQ(right, left->GetNeighbor(TerrainPatchTree::kRight));
    EXPECT_EQ(left, right->GetNeighbor(TerrainPatchTree::kLeft));
    EXPECT_EQ(nullptr, left->GetNeighbor(TerrainPatchTree::kLeft));
}

TEST_F(TerrainCullTest, ACameraWhoseMaskExcludesTheLayerQueuesNothingAndGetsNoRecord)
{
    for (const std::unique_ptr<TerrainInstance>& terrain : terrains)
        terrain->GetGameObject().SetLayer(5);
    // Clears bit 5 alone, giving 0xFFFFFFDF, so the camera sees every layer but the terrains' own.
    Camera* blind = MakeGrazingCamera(~(1u << 5));
    EXPECT_EQ(0, QueuedBy(*blind));
    for (const std::unique_ptr<TerrainInstance>& terrain : terrains)
        EXPECT_TRUE(terrain->GetRenderers().empty());
}

TEST_F(TerrainCullTest, WithoutTheHeightmapFlagARecordIsKeptButNothingQueued)
{
    // The layer mask still lets the camera through, so the terrain makes its record; the missing
    // flag stops the queueing afterwards.
    for (const std::unique_ptr<TerrainInstance>& terrain : terrains)
        terrain->m_RenderFlags = kRenderTrees | kRenderDetails;
    Camera* camera = MakeGrazingCamera();
    EXPECT_EQ(0, QueuedBy(*camera));
    EXPECT_EQ(1u, terrains[0]->GetRenderers().size());
}

TEST_F(TerrainCullTest, MovingATerrainDropsEveryRecordAtItsNextCull)
{
    Camera* first = MakeGrazingCamera();
    Camera* second = MakeGrazingCamera();
    QueuedBy(*first);
    QueuedBy(*second);
    ASSERT_EQ(2u, terrains[0]->GetRenderers().size());
    // A shift of 0.001 is enough, so the position comparison allows no tolerance of that size. The
    // count goes from two records to none and back to one within the next cull; the second
    // camera's record would return when that camera culls.
    terrains[0]->GetGameObject().GetTransform()->SetPosition(Vector3f(0.0f, 0.001f, 0.0f));
    QueuedBy(*first);
    ASSERT_EQ(1u, terrains[0]->GetRenderers().size()) << "only the culling camera's record is made again";
    EXPECT_EQ(PPtr<Camera>(first), terrains[0]->GetRenderers()[0].camera);
    EXPECT_EQ(0.001f, terrains[0]->m_Position.y);
    EXPECT_EQ(2u, terrains[1]->GetRenderers().size()) << "the other terrain did not move";
}

TEST_F(TerrainCullTest, CullingOutsideItsTurnQueuesOnTheCulledCameraAndRestoresTheCurrentOne)
{
    Camera* current = MakeGrazingCamera();
    Camera* other = MakeGrazingCamera();
    GetRenderManager().SetCurrentCamera(current);
    // Cleared so that the zero expected below can be broken only by the other camera's cull.
    current->GetIntermediateRenderers().ClearFrom(0);
    EXPECT_GT(QueuedBy(*other), 0);
    EXPECT_EQ(0, current->GetIntermediateRenderers().GetCount());
    EXPECT_EQ(current, GetRenderManager().GetCurrentCamera());
}

TEST_F(TerrainCullTest, PendingChangesAreAppliedAndClearedByTheCull)
{
    Camera* camera = MakeGrazingCamera();
    QueuedBy(*camera);
    // The change is merely stored as a flag; it is the following cull that applies it and resets
    // the field to 0.
    terrains[0]->OnTerrainChanged(1);
    EXPECT_EQ(1, terrains[0]->m_PendingChanges);
    QueuedBy(*camera);
    EXPECT_EQ(0, terrains[0]->m_PendingChanges);
}
TEST_F(TerrainCullTest, UnloadingFromTheDeviceDeletesTheDrawnBuffersWhichTheNextDrawRebuilds)
{
    Camera* camera = MakeGrazingCamera();
    GfxCallLog& log = static_cast<RecordingGfxDevice*>(GetGfxDevice())->log;
    // Repeats the queueing cull and then renders each node, since buffers are created by drawing.
    // The queue is cleared first so that no node is drawn twice.
    const auto drawQueued = [&] {
        camera->GetIntermediateRenderers().ClearFrom(0);
        VisibleSet visible;
        camera->CullDefault(visible);
        const ChannelAssigns channels;
        const SceneNodeList nodes = camera->GetIntermediateRenderers().GetNodeList();
        for (int i = 0; i < nodes.count; ++i)
            nodes.nodes[i].renderer->Render(0, channels);
    };
    log.Clear();
    drawQueued();
    const size_t created = log.Count("CreateVBO");
    ASSERT_GT(created, 0u);
    // From here the log runs on through unload, reload and redraw. The zero creations checked
    // after the reload therefore mean that the final count comes from the redraw alone.
    log.Clear();
    GetTerrainManager()->UnloadTerrainsFromGfxDevice();
    EXPECT_EQ(created, log.Count("DeleteVBO"));
    GetTerrainManager()->ReloadTerrainsToGfxDevice();
    EXPECT_EQ(0u, log.Count("CreateVBO")) << "buffers come back when drawn, not on reload";
    drawQueued();
    EXPECT_EQ(created, log.Count("CreateVBO"));
}
} // namespace
