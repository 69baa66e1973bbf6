/*
 * Checks which renderers a camera's culling keeps, which script messages it sends and in what
 * order, and how baked occlusion changes the result. Most tests place renderers with AddRenderer,
 * then call Cull, which updates the renderers before it culls and returns sorted names to compare.
 * Messages from all objects land in one static log that SetUp clears, so a test can compare them
 * as a single sequence. The RendererNodeFilters tests go round the camera and hand built nodes and
 * inputs to the filter functions. The scene, the window rectangle and the hooks are global, so a
 * test that changes the window, the occlusion source or the hooks undoes that itself.
 */
#include "Platform/Occlusion/OcclusionTome.h"
#include "Platform/Occlusion/Testing/TomeWriter.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Interfaces/EngineHooks.h"
#include "Runtime/Renderers/RendererScene.h"
#include "Runtime/Renderers/Testing/RenderMessageRecorder.h"
#include "Runtime/Renderers/Testing/TestRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{
// A camera at the origin looking down -z, renderers placed in front of it
// and behind, scripts recording the messages.
class CameraCullTest : public ::testing::Test
{
protected:
    // The log is cleared before the camera object exists, so messages left by an earlier test
    // can't enter this test's comparisons.
    void SetUp() override
    {
        RenderManager::UpdateAllRenderers();
        RenderMessageRecorder::log.clear();
        Ruvov::GameObject* gameObject =
            CreateGameObjectWithHideFlags("cam", 0, 0, {"Transform", "Camera", "RenderMessageRecorder"});
        m_Objects.push_back(gameObject);
        m_Camera = gameObject->QueryComponent<Camera>();
        gameObject->Activate();
    }
    // Destroying a renderer may leave its scene node waiting for removal, so the pending removals
    // are applied last. Otherwise nodes of this test would still count in the next one.
    void TearDown() override
    {
        for (Ruvov::GameObject* gameObject : m_Objects)
            DestroyObjectHighLevel(gameObject);
        RenderManager::UpdateAllRenderers();
        GetRendererScene().ApplyPendingRemovals();
    }

    // Layer and position are set before activation. The object joins m_Objects and TearDown
    // destroys it, so a test that destroys it earlier must call Forget first.
    TestRenderer* AddRenderer(const char* name, const Vector3f& position, int layer = 0)
    {
        Ruvov::GameObject* gameObject =
            CreateGameObjectWithHideFlags(name, 0, 0, {"Transform", "TestRenderer", "RenderMessageRecorder"});
        m_Objects.push_back(gameObject);
        gameObject->SetLayer(std::uint32_t(layer));
        gameObject->GetTransform()->SetPosition(position);
        gameObject->Activate();
        return gameObject->QueryComponent<TestRenderer>();
    }
    static RenderMessageRecorder& Recorder(Ruvov::Component& component)
    {
        return *component.GetGameObjectPtr()->QueryComponent<RenderMessageRecorder>();
    }
    // The update must come first, or objects just added or moved would be culled by old data.
    // Sorting makes the result independent of record order but keeps duplicates, so a renderer
    // recorded twice fails the comparison. The cast needs each visible renderer to be a
    // TestRenderer.
    std::vector<std::string> Cull(VisibleSet& visible)
    {
        RenderManager::UpdateAllRenderers();
        m_Camera->CullDefault(visible);
        std::vector<std::string> names;
        for (const VisibleRendererRecord& record : visible.visibleRenderers)
            names.push_back(static_cast<TestRenderer*>(record.renderer)->GetGameObjectPtr()->GetName());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::vector<std::string> Cull()
    {
        VisibleSet visible;
        return Cull(visible);
    }
    // Removes objects destroyed by a test from the tear-down list.
    void Forget(Ruvov::GameObject* gameObject) { std::erase(m_Objects, gameObject); }

    Camera* m_Camera = nullptr;
    std::vector<Ruvov::GameObject*> m_Objects;
};
} // namespace

// Positive world z is in front of this camera: z 10 is found and z -10 is not. Each of the other
// three renderers fails for one reason alone: behind, past the far plane, or on the masked layer.
TEST_F(CameraCullTest, FrustumAndLayerMaskDecide)
{
    AddRenderer("ahead", {0, 0, 10});
    AddRenderer("behind", {0, 0, -10});
    AddRenderer("beyond far", {0, 0, 1500});
    AddRenderer("masked layer", {0, 0, 10}, 3);
    // Clears bit 3 and leaves the other 31 layers on.
    m_Camera->SetCullingMask(~(1u << 3));
    VisibleSet visible;
    EXPECT_EQ(Cull(visible), (std::vector<std::string>{"ahead"}));
    ASSERT_TRUE(visible.valid);
    ASSERT_EQ(visible.visibleRenderers.size(), 1u);
    EXPECT_EQ(visible.cullInput.planeCount, 6);
    // The record carries the renderer's placement.
    EXPECT_FLOAT_EQ(visible.visibleRenderers[0].transformInfo.worldAABB.m_Center.z, 10.0f);
}

TEST_F(CameraCullTest, LayerDistancesAlongTheAxisAndAsSpheres)
{
    AddRenderer("near layer 4", {0, 0, 10}, 4);
    AddRenderer("far layer 4", {0, 0, 50}, 4);
    AddRenderer("far layer 0", {0, 0, 500}, 0);
    // With a limit of 20 on layer 4, its renderer at z 10 stays and the one at z 50 goes. Layer 0
    // has no limit of its own, so z 500 stays.
    m_Camera->m_LayerCullDistances[4] = 20.0f;
    EXPECT_EQ(Cull(), (std::vector<std::string>{"far layer 0", "near layer 4"}));

    // Distance 0 means the far clip plane for every layer.
    m_Camera->m_LayerCullDistances[4] = 0.0f;
    EXPECT_EQ(Cull(), (std::vector<std::string>{"far layer 0", "far layer 4", "near layer 4"}));

    // The limit is now measured as a distance from the camera instead of along its axis. At 30 it
    // still parts z 10 from z 50, and layer 0, with distance 0, stays unlimited.
    m_Camera->m_LayerCullSpherical = true;
    m_Camera->m_LayerCullDistances[4] = 30.0f;
    VisibleSet visible;
    EXPECT_EQ(Cull(visible), (std::vector<std::string>{"far layer 0", "near layer 4"}));
    EXPECT_EQ(visible.cullInput.layerMode, 2);
}

// Comparisons with NaN are false, so a check that only rejects boxes found outside a plane would
// let such bounds through. A zero scale shrinks the bounds but leaves them finite, and that
// renderer must stay visible.
TEST_F(CameraCullTest, NonFiniteBoundsAreNeverVisible)
{
    TestRenderer* broken = AddRenderer("nan", {0, 0, 10});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    broken->SetBounds({{nan, 0, 0}, {1, 1, 1}});
    AddRenderer("zero scale", {0, 0, 10})->GetGameObjectPtr()->GetTransform()->SetLocalScale({0, 0, 0});
    EXPECT_EQ(Cull(), (std::vector<std::string>{"zero scale"}));
}

TEST_F(CameraCullTest, MessagesInOrderAndBecameVisibleOnce)
{
    TestRenderer* renderer = AddRenderer("r", {0, 0, 10});
    Recorder(*renderer).wantsOnWillRenderObject = true;
    // Has to follow the change of the flag, so that the game object takes up OnWillRenderObject
    // before the first cull.
    renderer->GetGameObjectPtr()->RefreshSupportedMessages();
    RenderManager::UpdateAllRenderers();
    // Each turn is one frame: NotifyInvisible first, then the cameras. The renderer is seen in
    // both, so OnBecameVisible stands only in the first frame's part of the log, while
    // OnWillRenderObject comes in each.
    for (int frame = 0; frame < 2; ++frame)
    {
        GetRendererScene().NotifyInvisible();
        GetRenderManager().RenderCameras();
    }
    EXPECT_EQ(RenderMessageRecorder::log,
              (std::vector<std::string>{"cam:OnPreCull", "r:OnBecameVisible", "r:OnWillRenderObject", "cam:OnPreRender",
                                        "cam:OnPostRender", "cam:OnPreCull", "r:OnWillRenderObject", "cam:OnPreRender",
                                        "cam:OnPostRender"}));
    // Out of sight: told at the start of the next frame.
    renderer->GetGameObjectPtr()->GetTransform()->SetPosition({0, 0, -10});
    RenderMessageRecorder::log.clear();
    // This call still closes a frame in which the renderer was seen. The cameras then miss it, and
    // the second call finds it unseen. The log was cleared just before, so the count covers these
    // steps alone.
    GetRendererScene().NotifyInvisible();
    GetRenderManager().RenderCameras();
    GetRendererScene().NotifyInvisible();
    EXPECT_EQ(std::count(RenderMessageRecorder::log.begin(), RenderMessageRecorder::log.end(), "r:OnBecameInvisible"),
              1);
}

// The camera is enabled when the frame starts and turns itself off inside its first message. The
// log must end there, with neither OnPreRender nor OnPostRender.
TEST_F(CameraCullTest, CameraDisabledInItsOwnPreCullIsNotRendered)
{
    Recorder(*m_Camera).onMessage = [this](const std::string& message) {
        if (message == "OnPreCull")
            m_Camera->SetEnabled(false);
    };
    GetRenderManager().RenderCameras();
    EXPECT_EQ(RenderMessageRecorder::log, (std::vector<std::string>{"cam:OnPreCull"}));
    Recorder(*m_Camera).onMessage = nullptr;
    m_Camera->SetEnabled(true);
}

// Both calls come from inside messages: the inner cull while the outer cull tells the renderer,
// the inner render while the camera still finishes its own. If they weren't refused, each would
// send the same message again and recurse without end.
TEST_F(CameraCullTest, RecursiveCullAndRenderAreRefused)
{
    TestRenderer* renderer = AddRenderer("r", {0, 0, 10});
    Recorder(*renderer).wantsOnWillRenderObject = true;
    renderer->GetGameObjectPtr()->RefreshSupportedMessages();
    Recorder(*renderer).onMessage = [this](const std::string& message) {
        if (message != "OnWillRenderObject")
            return;
        VisibleSet inner;
        m_Camera->CullDefault(inner);
        EXPECT_FALSE(inner.valid);
    };
    Recorder(*m_Camera).onMessage = [this](const std::string& message) {
        if (message == "OnPostRender")
            m_Camera->RenderExplicit(0, nullptr, std::string());
    };
    LogCapture log;
    GetRenderManager().RenderCameras();
    EXPECT_EQ(log.CountContaining("Recursive culling with the same camera is not possible."), 1u);
    EXPECT_EQ(log.CountContaining("Attempting to render from a camera that is currently rendering."), 1u);
    Recorder(*m_Camera).onMessage = nullptr;
    Recorder(*renderer).onMessage = nullptr;
}

// Scripts may destroy renderers while the cull is still telling them. The records must then leave
// those renderers out, while their nodes stay in the scene until removals are applied, so node
// positions don't shift under the running cull.
TEST_F(CameraCullTest, RendererDestroyedInWillRenderObjectWaitsForTheCamera)
{
    TestRenderer* doomed = AddRenderer("doomed", {0, 0, 10});
    TestRenderer* other = AddRenderer("other", {1, 0, 10});
    for (TestRenderer* renderer : {doomed, other})
    {
        Recorder(*renderer).wantsOnWillRenderObject = true;
        renderer->GetGameObjectPtr()->RefreshSupportedMessages();
    }
    Ruvov::GameObject* doomedObject = doomed->GetGameObjectPtr();
    // The first to be told destroys both renderers' game objects.
    auto destroyBoth = [&](const std::string& message) {
        // Both callbacks share doomedObject by reference, and it doubles as the mark that the
        // destruction has run.
        if (message != "OnWillRenderObject" || doomedObject == nullptr)
            return;
        Ruvov::GameObject* a = doomedObject;
        Ruvov::GameObject* b = other->GetGameObjectPtr();
        // Set to null before anything is destroyed, so a further message returns early instead of
        // destroying the objects twice.
        doomedObject = nullptr;
        Forget(a);
        Forget(b);
        DestroyObjectHighLevel(a);
        DestroyObjectHighLevel(b);
    };
    Recorder(*doomed).onMessage = destroyBoth;
    Recorder(*other).onMessage = destroyBoth;
    RenderManager::UpdateAllRenderers();
    const int nodesBefore = GetRendererScene().GetNodeCount();
    VisibleSet visible;
    m_Camera->CullDefault(visible);
    EXPECT_TRUE(visible.visibleRenderers.empty()); // no record of a destroyed renderer
    EXPECT_EQ(GetRendererScene().GetNodeCount(), nodesBefore);
    // Which renderer is told first is left open, so the two counts are added. A sum of 1 shows
    // that the other one, already destroyed, was no longer told.
    EXPECT_EQ(std::count(RenderMessageRecorder::log.begin(), RenderMessageRecorder::log.end(), "doomed:OnWillRenderObject") +
                  std::count(RenderMessageRecorder::log.begin(), RenderMessageRecorder::log.end(), "other:OnWillRenderObject"),
              1);
    GetRendererScene().ApplyPendingRemovals();
    // Only now do the two nodes leave the scene.
    EXPECT_EQ(GetRendererScene().GetNodeCount(), nodesBefore - 2);
}

namespace
{
// The provider is a plain function without captured state, so the test passes its data through
// these globals.
Occlusion::Tome* gCullTestTome = nullptr;
BakedOcclusionData gCullTestBaked;
// Returns false while the tome is null. The test uses this at its end to make the scene drop the
// data.
bool ProvideCullTestBaked(BakedOcclusionData& out)
{
    out = gCullTestBaked;
    out.tome = gCullTestTome;
    return gCullTestTome != nullptr;
}
} // namespace

// The camera stands in the first room with "here", and "next room" lies behind the gate. "dynamic"
// stands at the same place as "next room" but isn't in the baked data, so the closed gate doesn't
// hide it.
TEST_F(CameraCullTest, BakedRoomsHideWhatIsBehindAClosedGate)
{
    TestRenderer* here = AddRenderer("here", {0, 0, 5});
    TestRenderer* nextRoom = AddRenderer("next room", {0, 0, 30});
    AddRenderer("dynamic", {0, 0, 30});
    RenderManager::UpdateAllRenderers();
    Occlusion::TomeWriter writer;
    // The rooms meet at z 20, and the gate's box reaches from z 19 to 21 across that plane. The
    // object boxes, z 4 to 6 and z 29 to 31, enclose the renderers at z 5 and z 30.
    const std::uint32_t room0 = std::uint32_t(writer.AddCluster(writer.Box(-50, -50, -50, 50, 50, 20)));
    const std::uint32_t room1 = std::uint32_t(writer.AddCluster(writer.Box(-50, -50, 20, 50, 50, 100)));
    writer.AddObject(0, room0, writer.Box(-1, -1, 4, 1, 1, 6));
    writer.AddObject(1, room1, writer.Box(-1, -1, 29, 1, 1, 31));
    writer.AddGate(2, room0, room1, writer.Box(-2, -2, 19, 2, 2, 21));
    const std::vector<std::uint8_t> bytes = writer.Write();
    gCullTestTome = Occlusion::LoadTome(bytes.data(), bytes.size());
    // The place in this list is the object number given to AddObject: "here" is 0 and "next room"
    // is 1. The same numbers come back as scene handles below.
    gCullTestBaked.rendererIDs = {here->GetInstanceID(), nextRoom->GetInstanceID()};
    gCullTestBaked.portalIDs = {77};
    RendererScene& scene = GetRendererScene();
    // Reports the portal as closed, and as known only for ID 77, the one listed in portalIDs.
    // Later calls address it by its index, 0.
    scene.SetOcclusionDataSource(&ProvideCullTestBaked, [](int id, int, bool& open) {
        open = false;
        return id == 77;
    });
    // The change is announced first and then applied. The scene handles are checked only after
    // both calls.
    scene.OcclusionDataChanged();
    scene.ApplyOcclusionDataIfChanged();
    EXPECT_EQ(here->GetSceneHandle(), 0);
    EXPECT_EQ(nextRoom->GetSceneHandle(), 1);

    EXPECT_EQ(Cull(), (std::vector<std::string>{"dynamic", "here"}));
    scene.SetPortalState(0, true);
    EXPECT_EQ(Cull(), (std::vector<std::string>{"dynamic", "here", "next room"}));
    scene.SetPortalState(0, false);
    // Two frames unseen; then a cull without occlusion, whose single node
    // list starts at node 0, tells exactly the renderers it found.
    scene.NotifyInvisible();
    scene.NotifyInvisible();
    // Taken as a baseline because the earlier cull with the gate open may already have told this
    // renderer. Only the difference of one counts.
    const int toldBefore = nextRoom->becameVisible;
    m_Camera->m_OcclusionCulling = false;
    EXPECT_EQ(Cull(), (std::vector<std::string>{"dynamic", "here", "next room"}));
    EXPECT_EQ(nextRoom->becameVisible, toldBefore + 1);
    EXPECT_EQ(GetRendererScene().GetVisibility(nextRoom->GetSceneHandle()) & 1, 1);

    // The order matters: with the global set to null, the provider returns false when the data is
    // applied again, so the scene lets go of the tome. Only then is it freed through the kept
    // pointer. Freeing it earlier could leave the scene reading freed memory.
    Occlusion::Tome* loaded = gCullTestTome;
    gCullTestTome = nullptr;
    scene.OcclusionDataChanged();
    scene.ApplyOcclusionDataIfChanged();
    scene.SetOcclusionDataSource(nullptr, nullptr);
    Occlusion::FreeTome(loaded);
}

// Each case changes a fresh node and a copy of the input, so no change reaches the next case. The
// unchanged pair passes, so a rejection comes from the one change made.
TEST(RendererNodeFilters, EachFilterRejects)
{
    TestRenderer* renderer = static_cast<TestRenderer*>(Object::Produce(TestRenderer::kClassID, 0, kMemRenderer, kCreateObjectDefault));
    CullInput input;
    input.cullingMask = 0xFFFFFFFFu;
    // For the layer plane cases the box's near face at z 9 decides. A limit of 9.5 gives -10 + 1 +
    // 9.5 = 0.5 and passes, 8.5 gives -0.5 and fails. The sphere cases measure to the centre
    // instead: 10 passes and 9.9 fails.
    input.planes[5] = {{0, 0, -1}, 0};
    // A node is shown when its mask shares a bit with its group's mask. Group 1 with 0b110 & 0b10
    // keeps a bit, group 0 with 0b10 & 0b01 keeps none.
    const std::uint8_t groupMasks[] = {0b01, 0b10};
    input.lodMasks = groupMasks;
    input.lodGroupCount = 2;
    const AABB at10{{0, 0, 10}, {1, 1, 1}};
    struct Case
    {
        const char* name;
        void (*change)(SceneNode&, CullInput&);
        bool expected;
    };
    const Case cases[] = {
        {"plain", [](SceneNode&, CullInput&) {}, true},
        {"layer masked", [](SceneNode&, CullInput& in) { in.cullingMask = ~1u; }, false},
        {"no renderer", [](SceneNode& n, CullInput&) { n.renderer = nullptr; }, false},
        {"removal pending", [](SceneNode& n, CullInput&) { n.removalPending = true; }, false},
        {"LOD level shown", [](SceneNode& n, CullInput&) { n.lodGroup = 1, n.lodMask = 0b110; }, true},
        {"LOD level hidden", [](SceneNode& n, CullInput&) { n.lodGroup = 0, n.lodMask = 0b10; }, false},
        {"sphere distance 0", [](SceneNode&, CullInput& in) { in.layerMode = 2; }, true},
        {"inside sphere", [](SceneNode&, CullInput& in) { in.layerMode = 2, in.layerDistances[0] = 10; }, true},
        {"outside sphere", [](SceneNode&, CullInput& in) { in.layerMode = 2, in.layerDistances[0] = 9.9f; }, false},
        {"before layer far plane", [](SceneNode&, CullInput& in) { in.layerMode = 1, in.layerDistances[0] = 9.5f; }, true},
        {"beyond layer far plane", [](SceneNode&, CullInput& in) { in.layerMode = 1, in.layerDistances[0] = 8.5f; }, false},
    };
    for (const Case& c : cases)
    {
        SceneNode node;
        node.renderer = renderer;
        CullInput changed = input;
        c.change(node, changed);
        EXPECT_EQ(PassesNodeFilters(node, at10, changed), c.expected) << c.name;
    }
    DestroySingleObject(renderer);
}

// Occlusion is asked for, but no query is given. The cull must turn the flags off and still test
// the planes, rather than show everything or nothing.
TEST(RendererNodeFilters, OcclusionWithoutAQueryFallsBackToPlanes)
{
    TestRenderer* renderer = static_cast<TestRenderer*>(Object::Produce(TestRenderer::kClassID, 0, kMemRenderer, kCreateObjectDefault));
    SceneNode nodes[2];
    nodes[0].renderer = nodes[1].renderer = renderer;
    const AABB bounds[2] = {{{0, 0, -10}, {1, 1, 1}}, {{0, 0, 10}, {1, 1, 1}}};
    VisibleSet visible;
    CullInput& input = visible.cullInput;
    input.cullingMask = 1;
    input.planes[0] = {{0, 0, -1}, 0}; // keeps z <= 0
    input.planeCount = 1;
    // Bounds and nodes are parallel arrays: entry i of one belongs to entry i of the other. The
    // list points at these locals, so they must outlive the cull.
    input.nodeLists[kDynamicRenderers] = {bounds, nodes, 2};
    input.useOcclusion = input.useOcclusionTome[0] = input.useOcclusionTome[1] = true;
    visible.SetupOcclusionVisibility(nullptr);
    CullNodeListsWithOcclusion(input, visible);
    EXPECT_FALSE(input.useOcclusion);
    EXPECT_FALSE(input.useOcclusionTome[0]);
    // The box around z -10 lies on the kept side and the one from z 9 to 11 doesn't. The stored
    // index is the position in the node list, here 0.
    ASSERT_EQ(visible.visible[kDynamicRenderers].count, 1);
    EXPECT_EQ(visible.visible[kDynamicRenderers].indices[0], 0);
    DestroySingleObject(renderer);
}

// The width of 0 makes the aspect 0, and the projection's x scale divides by it. The cull must
// leave the set invalid, and Render must accept such a set and do nothing.
TEST_F(CameraCullTest, CameraWithUndefinedMatricesCullsAndRendersNothing)
{
    AddRenderer("ahead", {0, 0, 10});
    GetRenderManager().SetWindowRect(Rectf{0, 0, 0, 64}); // a zero-wide window: infinite projection
    VisibleSet visible;
    RenderManager::UpdateAllRenderers();
    m_Camera->CullDefault(visible);
    EXPECT_FALSE(visible.valid);
    EXPECT_TRUE(visible.visibleRenderers.empty());
    m_Camera->Render(visible, Camera::kRenderActivateTarget);
    EXPECT_TRUE(RenderMessageRecorder::log.empty()); // not even "OnPreCull"
    // TearDown doesn't restore the window, so a later test would inherit the zero width without
    // this.
    GetRenderManager().SetWindowRect(Rectf{0, 0, 128, 128});
}

namespace
{
std::vector<std::string> gExplicitHookCalls;
}

// The prepare hook notes how many messages the log holds at that moment. "precull seen 0"
// therefore proves that the hooks ran before OnPreCull, which is then the first entry in the log.
TEST_F(CameraCullTest, ExplicitRenderCallsTheUIHooksBeforeItCulls)
{
    gExplicitHookCalls.clear();
    CameraExplicitRenderHooks hooks;
    hooks.first = [](int a) { gExplicitHookCalls.push_back("first " + std::to_string(a)); };
    hooks.second = [](int a, int b) { gExplicitHookCalls.push_back("second " + std::to_string(a) + " " + std::to_string(b)); };
    hooks.prepareForCamera = [](Camera&) {
        gExplicitHookCalls.push_back("prepare");
        gExplicitHookCalls.push_back("precull seen " + std::to_string(RenderMessageRecorder::log.size()));
    };
    GetEngineHooks().cameraExplicitRender = hooks;
    m_Camera->RenderExplicit(0, nullptr, std::string());
    // Cleared right after the call, so explicit renders in other tests don't reach these hooks.
    GetEngineHooks().cameraExplicitRender = {};
    EXPECT_EQ(gExplicitHookCalls, (std::vector<std::string>{"first -1", "second 0 -1", "prepare", "precull seen 0"}));
    EXPECT_EQ(RenderMessageRecorder::log.front(), "cam:OnPreCull");
}
