/*
 * Checks the node array that renderers are culled from, first in a scene owned by the fixture and
 * then through renderer components in the global scene. A handle is the index of a node, so each
 * move of a node has to be written back to its renderer. Removal fills the gap with the last node,
 * is put off while the scene is locked, and leaves a placeholder in slots that belong to baked
 * occlusion data. The component tests need Renderer::UpdateAllRenderers to run before a renderer
 * gets a handle.
 */
#include "Platform/Occlusion/OcclusionTome.h"
#include "Platform/Occlusion/Testing/TomeWriter.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Renderers/RendererScene.h"
#include "Runtime/Renderers/Tests/RendererTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Renderers without a game object: they never join the global scene, so a
// test scene of its own holds them.
class RendererSceneTest : public ::testing::Test
{
protected:
    // Members are destroyed after this body has run, so m_Scene still exists while its renderers
    // are destroyed.
    ~RendererSceneTest() override
    {
        for (TestRenderer* renderer : m_Renderers)
            DestroySingleObject(renderer);
    }
    // The handle AddRenderer returns is stored in the renderer here; later the scene rewrites it
    // when a removal moves the node.
    std::vector<TestRenderer*> AddRenderers(int count)
    {
        std::vector<TestRenderer*> added;
        for (int k = 0; k < count; ++k)
        {
            TestRenderer* renderer = MakeDetachedTestRenderer();
            renderer->SetSceneHandle(m_Scene.AddRenderer(*renderer));
            m_Renderers.push_back(renderer);
            added.push_back(renderer);
        }
        return added;
    }
    // Gives the renderers in node order, with null for a placeholder.
    std::vector<BaseRenderer*> Nodes() const
    {
        std::vector<BaseRenderer*> nodes;
        for (int i = 0; i < m_Scene.GetNodeCount(); ++i)
            nodes.push_back(m_Scene.GetNode(i).renderer);
        return nodes;
    }

    RendererScene m_Scene;
    std::vector<TestRenderer*> m_Renderers;
};

// The data source is a plain function with no argument for test state, so the tome and the ID
// lists reach it through these globals.
Occlusion::Tome* gSceneTestTome = nullptr;
BakedOcclusionData gSceneTestBaked;
bool ProvideSceneTestBaked(BakedOcclusionData& out)
{
    out = gSceneTestBaked;
    out.tome = gSceneTestTome;
    return true;
}
} // namespace

TEST_F(RendererSceneTest, RemovalMovesTheLastNodeAndTellsItsRenderer)
{
    std::vector<TestRenderer*> r = AddRenderers(5);
    EXPECT_EQ(m_Scene.RemoveRenderer(2), r[2]);
    // Node 4 was the last, so it moves into slot 2 and r[4] gets handle 2; r[3] keeps its place.
    EXPECT_EQ(Nodes(), (std::vector<BaseRenderer*>{r[0], r[1], r[4], r[3]}));
    EXPECT_EQ(r[4]->GetSceneHandle(), 2);

    EXPECT_EQ(m_Scene.RemoveRenderer(3), r[3]); // the last: nothing moves
    EXPECT_EQ(Nodes(), (std::vector<BaseRenderer*>{r[0], r[1], r[4]}));
    EXPECT_EQ(r[4]->GetSceneHandle(), 2);
}

TEST_F(RendererSceneTest, HandlesOutsideTheArrayAreRefused)
{
    AddRenderers(2);
    LogCapture log;
    // With two nodes the valid handles are 0 and 1, so 2 is the first one past the end.
    EXPECT_EQ(m_Scene.RemoveRenderer(2), nullptr);
    EXPECT_EQ(m_Scene.RemoveRenderer(-1), nullptr);
    EXPECT_EQ(log.CountContaining("Invalid SceneHandle"), 2u);
    EXPECT_EQ(m_Scene.GetNodeCount(), 2);
}

TEST_F(RendererSceneTest, LockedSceneRefusesAdditionsAndRemovesHighestFirstLater)
{
    std::vector<TestRenderer*> r = AddRenderers(8);
    m_Scene.SetLocked(true);
    TestRenderer* late = MakeDetachedTestRenderer();
    // The scene refuses this renderer, but the fixture still has to destroy it.
    m_Renderers.push_back(late);
    EXPECT_EQ(m_Scene.AddRenderer(*late), kInvalidSceneHandle);
    // Under the lock RemoveRenderer still returns the renderer, but the node only gets its
    // removalPending mark and the count stays at 8.
    for (SceneHandle handle : {3, 7, 5})
        EXPECT_EQ(m_Scene.RemoveRenderer(handle), r[std::size_t(handle)]);
    EXPECT_EQ(m_Scene.GetNodeCount(), 8);
    EXPECT_TRUE(m_Scene.GetNode(5).removalPending);
    m_Scene.SetLocked(false);

    // Highest first keeps the remaining indices valid: taking out 3 first would move node 7 into
    // slot 3, and index 7 would no longer exist.
    m_Scene.ApplyPendingRemovals();
    // 7 first, then 5 (6 moves in), then 3 (6 moves again).
    EXPECT_EQ(Nodes(), (std::vector<BaseRenderer*>{r[0], r[1], r[2], r[6], r[4]}));
    EXPECT_EQ(r[6]->GetSceneHandle(), 3);
}

TEST_F(RendererSceneTest, PendingNodeMovedByAnotherRemovalIsStillRemoved)
{
    std::vector<TestRenderer*> r = AddRenderers(4);
    m_Scene.SetLocked(true);
    m_Scene.RemoveRenderer(3);
    // The renderer has left as far as its owner is concerned, so moving its pending node must not
    // hand it a new handle.
    r[3]->SetSceneHandle(kInvalidSceneHandle);
    m_Scene.SetLocked(false);
    // The nodes go from 0, 1, 2, 3 to 0, 3, 2. The pending mark moves along with node 3, so the
    // later pass takes out slot 1 and node 2 fills it.
    m_Scene.RemoveRenderer(1); // node 3, still pending, moves to 1
    EXPECT_EQ(r[3]->GetSceneHandle(), kInvalidSceneHandle);
    m_Scene.ApplyPendingRemovals();
    EXPECT_EQ(Nodes(), (std::vector<BaseRenderer*>{r[0], r[2]}));
}

TEST_F(RendererSceneTest, VisibleTwoFramesThenHiddenIsToldOnceEachWay)
{
    std::vector<TestRenderer*> r = AddRenderers(2);
    const int visible[] = {0};
    for (int frame = 1; frame <= 4; ++frame)
    {
        // This runs before the frame's marks and so judges by earlier frames. r[0] is last marked
        // in frame 2; the call in frame 3 still lets it pass, and the one in frame 4 tells it that
        // it is hidden.
        m_Scene.NotifyInvisible();
        if (frame <= 2)
            m_Scene.MarkVisible(nullptr, 0, visible, 1, 0);
        // In frames 1 and 2 this marks the same node a second time, which must not raise
        // becameVisible again. Afterwards the count is 0 and nothing is marked.
        m_Scene.MarkVisible(nullptr, 0, visible, frame <= 2 ? 1 : 0, 0); // a second camera
        EXPECT_EQ(r[0]->becameVisible, 1) << "frame " << frame;
        EXPECT_EQ(r[0]->becameInvisible, frame == 4 ? 1 : 0) << "frame " << frame;
    }
    EXPECT_EQ(r[1]->becameVisible, 0);
}

TEST_F(RendererSceneTest, NodesWaitingForRemovalAreNotTold)
{
    std::vector<TestRenderer*> r = AddRenderers(1);
    const int visible[] = {0};
    m_Scene.MarkVisible(nullptr, 0, visible, 1, 0);
    m_Scene.SetLocked(true);
    m_Scene.RemoveRenderer(0);
    m_Scene.SetLocked(false);
    m_Scene.NotifyInvisible();
    // A node that was marked is told only at the second call without a new mark, so one call would
    // prove nothing here.
    m_Scene.NotifyInvisible();
    EXPECT_EQ(r[0]->becameInvisible, 0);
}

TEST_F(RendererSceneTest, DirtyBoundsAreRecomputedOnce)
{
    std::vector<TestRenderer*> r = AddRenderers(2);
    // Writing the field directly does not call BoundsChanged, so it is SetNodeDirty that marks the
    // node.
    r[1]->bounds = {{3, 0, 0}, {1, 1, 1}};
    m_Scene.SetNodeDirty(1);
    m_Scene.SetNodeDirty(1);
    m_Scene.SetNodeDirty(9); // outside: ignored
    m_Scene.UpdateDirtyBounds();
    EXPECT_FALSE(m_Scene.GetNode(1).boundsDirty);
}

TEST_F(RendererSceneTest, BakedDataPutsTomeObjectsFirstWithPlaceholders)
{
    std::vector<TestRenderer*> r = AddRenderers(3); // r0 not baked, r1 and r2 baked
    Occlusion::TomeWriter writer;
    const Occlusion::TomeBox box = writer.Box(0, 0, 0, 1, 1, 1);
    writer.AddObject(0, Occlusion::kNoCluster, box); // r2
    writer.AddObject(1, Occlusion::kNoCluster, box); // missing renderer
    writer.AddObject(2, Occlusion::kNoCluster, box); // r1
    writer.AddCluster(box);
    writer.AddCluster(box);
    writer.AddGate(3, 0, 1, box); // portal 0 (after the three renderers)
    const std::vector<std::uint8_t> bytes = writer.Write();
    gSceneTestTome = Occlusion::LoadTome(bytes.data(), bytes.size());
    ASSERT_NE(gSceneTestTome, nullptr);
    // Entry i names the renderer of tome object i. No renderer has the ID 999999, so object 1
    // becomes the placeholder in slot 1.
    gSceneTestBaked.rendererIDs = {r[2]->GetInstanceID(), 999999, r[1]->GetInstanceID()};
    gSceneTestBaked.portalIDs = {42};
    m_Scene.SetOcclusionDataSource(&ProvideSceneTestBaked,
                                   [](int id, int gate, bool& open) {
                                       open = true;
                                       return id == 42 && gate == 0;
                                   });
    m_Scene.OcclusionDataChanged();
    m_Scene.ApplyOcclusionDataIfChanged();

    // The static count includes the placeholder. r[0] was added first but is not baked, so it goes
    // behind the three tome slots as the only dynamic node.
    EXPECT_EQ(m_Scene.GetStaticObjectCount(), 3);
    EXPECT_EQ(Nodes(), (std::vector<BaseRenderer*>{r[2], nullptr, r[1], r[0]}));
    for (int i = 0; i < 4; ++i)
    {
        if (m_Scene.GetNode(i).renderer != nullptr)
        {
            EXPECT_EQ(static_cast<Renderer*>(m_Scene.GetNode(i).renderer)->GetSceneHandle(), i);
        }
    }
    EXPECT_EQ(m_Scene.GetNode(1).occlusionIndex, 1);
    EXPECT_EQ(m_Scene.GetDynamicNodes().count, 1);

    // A baked slot stays as a placeholder when its renderer leaves.
    EXPECT_EQ(m_Scene.RemoveRenderer(0), r[2]);
    // Unlike a plain removal, the last node does not move in: slots 0 to 2 have to keep matching
    // the tome's object indices.
    EXPECT_EQ(m_Scene.GetNodeCount(), 4);
    EXPECT_EQ(m_Scene.GetNode(0).renderer, nullptr);

    LogCapture log;
    // There is one portal, so 0 is accepted and 1 is refused with an error.
    EXPECT_TRUE(m_Scene.SetPortalState(0, false));
    EXPECT_FALSE(m_Scene.SetPortalState(1, true));
    EXPECT_EQ(log.CountContaining("Invalid portal index"), 1u);

    m_Scene.ClearOcclusionData();
    // Both placeholders are gone. Filling slot 0 and then slot 1 with the last node turns null,
    // null, r[1], r[0] into r[0], r[1].
    EXPECT_EQ(Nodes(), (std::vector<BaseRenderer*>{r[0], r[1]}));
    EXPECT_FALSE(m_Scene.SetPortalState(0, true)); // no query any more
    // The tome is freed only after ClearOcclusionData has made the scene let go of it.
    Occlusion::FreeTome(gSceneTestTome);
    gSceneTestTome = nullptr;
}

namespace
{
// Scene membership of renderer components, in the global scene.
class RendererMembership : public ::testing::Test
{
protected:
    // The update queue is shared, so renderers left in it by earlier tests are handled now and not
    // in the middle of this one.
    void SetUp() override { Renderer::UpdateAllRenderers(); }
    void TearDown() override
    {
        for (TestRenderer* renderer : m_Made)
            DestroySingleObject(renderer->GetGameObjectPtr());
    }
    TestRenderer* Make()
    {
        m_Made.push_back(MakeTestRenderer());
        return m_Made.back();
    }
    static void CountEvent(void* counts, Object*, int kind) { static_cast<std::vector<int>*>(counts)->push_back(kind); }
    std::vector<TestRenderer*> m_Made;
};
} // namespace

TEST_F(RendererMembership, EntersAtTheNextUpdateAndLeavesAtOnce)
{
    TestRenderer* renderer = Make();
    EXPECT_EQ(renderer->GetSceneHandle(), kInvalidSceneHandle);
    Renderer::UpdateAllRenderers();
    const SceneHandle handle = renderer->GetSceneHandle();
    ASSERT_NE(handle, kInvalidSceneHandle);
    EXPECT_EQ(GetRendererScene().GetNode(handle).renderer, renderer);

    renderer->SetEnabled(false);
    EXPECT_EQ(renderer->GetSceneHandle(), kInvalidSceneHandle);
    // Enabling only queues the renderer; it gets a handle again at the next update.
    renderer->SetEnabled(true);
    EXPECT_EQ(renderer->GetSceneHandle(), kInvalidSceneHandle);
    EXPECT_TRUE(renderer->IsPendingUpdate());
    Renderer::UpdateAllRenderers();
    EXPECT_NE(renderer->GetSceneHandle(), kInvalidSceneHandle);

    renderer->SetVisible(false);
    EXPECT_EQ(renderer->GetSceneHandle(), kInvalidSceneHandle);
    // The game object is inactive before the renderer is made visible again, so the update must
    // not bring it back into the scene.
    renderer->GetGameObjectPtr()->Deactivate(kNormalDeactivate);
    renderer->SetVisible(true);
    Renderer::UpdateAllRenderers();
    EXPECT_EQ(renderer->GetSceneHandle(), kInvalidSceneHandle);
}

TEST_F(RendererMembership, DisablingAVisibleRendererTellsListenersTwice)
{
    TestRenderer* visible = Make();
    TestRenderer* hidden = Make();
    Renderer::UpdateAllRenderers();
    std::vector<int> visibleEvents, hiddenEvents;
    visible->AddEvent(&CountEvent, &visibleEvents);
    hidden->AddEvent(&CountEvent, &hiddenEvents);
    const int index[] = {visible->GetSceneHandle()};
    GetRendererScene().MarkVisible(nullptr, 0, index, 1, 0);
    EXPECT_TRUE(visible->IsVisibleInScene());
    EXPECT_EQ(visibleEvents, (std::vector<int>{0}));

    visible->SetEnabled(false);
    hidden->SetEnabled(false);
    EXPECT_EQ(visible->becameInvisible, 1);
    // Disabling sends kind 1 even to a renderer that was never seen. One that was visible gets a
    // second 1, although RendererBecameInvisible runs only once.
    EXPECT_EQ(visibleEvents, (std::vector<int>{0, 1, 1}));
    EXPECT_EQ(hiddenEvents, (std::vector<int>{1}));
    // The vectors are locals, and TearDown destroys the renderers after they are gone, so the
    // listeners must be taken off here.
    visible->RemoveEvent(&CountEvent, &visibleEvents);
    hidden->RemoveEvent(&CountEvent, &hiddenEvents);
}

TEST_F(RendererMembership, BoundsAndLayerChangesReachTheNode)
{
    TestRenderer* renderer = Make();
    Renderer::UpdateAllRenderers();
    RendererScene& scene = GetRendererScene();
    // The new bounds only mark the node dirty; the scene's copy changes in UpdateDirtyBounds.
    renderer->SetBounds({{5, 0, 0}, {1, 2, 3}});
    EXPECT_TRUE(scene.GetNode(renderer->GetSceneHandle()).boundsDirty);
    scene.UpdateDirtyBounds();
    EXPECT_EQ(scene.GetBounds(renderer->GetSceneHandle()), (AABB{{5, 0, 0}, {1, 2, 3}}));

    renderer->GetGameObjectPtr()->SetLayer(9);
    EXPECT_EQ(scene.GetNode(renderer->GetSceneHandle()).layer, 9);
}
