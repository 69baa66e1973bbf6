/*
 * Runs the render manager with a camera pass that only records names, so that the order and number
 * of rendered cameras can be compared as lists. The fixture installs the pass, builds real game
 * objects with cameras and renders a frame as the offscreen loop followed by the onscreen loop.
 * Most camera tests change a camera before, between or during those loops and then look at the
 * next frame. They share the global manager, so the fixture has to remove what it added. The last
 * two tests use local managers for renderables and behaviour callbacks.
 */
#include "Platform/Application/DisplaySurfaces.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Graphics/RenderTexture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
// What the installed camera pass saw, and what it does per camera.
struct ManagerPassLog
{
    std::vector<std::string> rendered;
    // Optional action run inside the render loop, for tests that change cameras while the manager
    // is walking them.
    std::function<void(Camera&)> onRender;
};
// The pass is a plain function and cannot carry state, so it finds the current test's log here.
// Valid between SetUp and TearDown.
ManagerPassLog* gManagerPassLog = nullptr;

void RecordingCameraPass(Camera& camera)
{
    // Recorded before the action runs, as the action may disable or destroy cameras.
    gManagerPassLog->rendered.push_back(camera.GetGameObjectPtr()->GetName());
    if (gManagerPassLog->onRender)
        gManagerPassLog->onRender(camera);
}

class RenderManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gManagerPassLog = &m_Log;
        GetRenderManager().SetCameraPass(&RecordingCameraPass);
    }
    void TearDown() override
    {
        // Cameras go before the textures they may still target. The pass is uninstalled before the
        // log pointer is cleared, so it cannot run with a null log.
        for (Ruvov::GameObject* gameObject : m_Objects)
            DestroyObjectHighLevel(gameObject);
        for (RenderTexture* texture : m_Textures)
            DestroySingleObject(texture);
        GetRenderManager().SetCameraPass(nullptr);
        gManagerPassLog = nullptr;
    }

    // The depth is written straight to the field, so it has to be in place before Activate brings
    // the camera to the manager. A later direct write needs AwakeFromLoad to take effect on the
    // order.
    Camera* AddCamera(const char* name, float depth)
    {
        Ruvov::GameObject* gameObject = CreateGameObjectWithHideFlags(name, 0, 0, {"Transform", "Camera"});
        m_Objects.push_back(gameObject);
        Camera* camera = gameObject->QueryComponent<Camera>();
        camera->m_Depth = depth;
        gameObject->Activate();
        return camera;
    }
    RenderTexture* MakeTexture()
    {
        auto* texture = static_cast<RenderTexture*>(
            Object::Produce(RenderTexture::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        // 64 by 32 gives an aspect of 2, which differs from that of a square window.
        texture->SetWidth(64);
        texture->SetHeight(32);
        m_Textures.push_back(texture);
        return texture;
    }
    // Returns the names from both loops in one list, offscreen cameras first.
    std::vector<std::string> RenderFrame()
    {
        m_Log.rendered.clear();
        GetRenderManager().RenderOffscreenCameras();
        GetRenderManager().RenderCameras();
        return m_Log.rendered;
    }

    ManagerPassLog m_Log;
    // Objects TearDown still has to destroy. A test that destroys one itself must also take it out
    // of this list.
    std::vector<Ruvov::GameObject*> m_Objects;
    std::vector<RenderTexture*> m_Textures;
};

using Names = std::vector<std::string>;
} // namespace

// Depth decides first, so a at -1 comes before the others; b and c are both at 0 and keep the
// order in which they were added.
TEST_F(RenderManagerTest, CamerasRenderInDepthOrderEqualDepthsByAddition)
{
    AddCamera("b", 0);
    AddCamera("a", -1);
    AddCamera("c", 0);
    AddCamera("front", 5);
    EXPECT_EQ(RenderFrame(), (Names{"a", "b", "c", "front"}));
    EXPECT_EQ(GetRenderManager().GetCameraCount(), 4);
}

TEST_F(RenderManagerTest, DisabledAndDestroyedCamerasAreNotRendered)
{
    Camera* a = AddCamera("a", 0);
    AddCamera("b", 1);
    a->SetEnabled(false);
    EXPECT_EQ(RenderFrame(), (Names{"b"}));
    a->SetEnabled(true);
    EXPECT_EQ(RenderFrame(), (Names{"a", "b"}));
    DestroyObjectHighLevel(m_Objects[1]);
    m_Objects.pop_back();
    EXPECT_EQ(RenderFrame(), (Names{"a"}));
}

TEST_F(RenderManagerTest, ChangesDuringTheLoopWaitUntilItEnds)
{
    Camera* a = AddCamera("a", 0);
    Camera* b = AddCamera("b", 1);
    Camera* c = AddCamera("c", 2);
    // Taken out before the frame, so the loop starts with just a and b.
    c->SetEnabled(false);
    // a turns b off (it is skipped this frame) and c back on (it joins after the loop).
    m_Log.onRender = [&](Camera& camera) {
        if (&camera != a)
            return;
        b->SetEnabled(false);
        c->SetEnabled(true);
        // Still a and b: neither the removal of b nor the return of c touches the list while it is
        // being walked.
        EXPECT_EQ(GetRenderManager().GetOnscreenCameras().size(), 2u);
    };
    EXPECT_EQ(RenderFrame(), (Names{"a"}));
    m_Log.onRender = nullptr;
    EXPECT_EQ(RenderFrame(), (Names{"a", "c"}));
}

// The removal and the addition are both pending when the loop ends. Together they must leave a
// single entry, or a would render twice in the second frame.
TEST_F(RenderManagerTest, CameraDisablingAndReenablingItselfInOneLoopStaysOnce)
{
    Camera* a = AddCamera("a", 0);
    AddCamera("b", 1);
    m_Log.onRender = [&](Camera& camera) {
        if (&camera != a)
            return;
        a->SetEnabled(false);
        a->SetEnabled(true);
    };
    EXPECT_EQ(RenderFrame(), (Names{"a", "b"}));
    m_Log.onRender = nullptr;
    EXPECT_EQ(RenderFrame(), (Names{"a", "b"}));
    EXPECT_EQ(GetRenderManager().GetCameraCount(), 2);
}

// b is destroyed before its turn, so the loop must notice that the entry is gone instead of using
// the old pointer.
TEST_F(RenderManagerTest, CameraDestroyedInsideTheLoopIsSkipped)
{
    Camera* a = AddCamera("a", 0);
    AddCamera("b", 1);
    m_Log.onRender = [&](Camera& camera) {
        if (&camera == a)
        {
            DestroyObjectHighLevel(m_Objects[1]);
            m_Objects.pop_back();
        }
    };
    EXPECT_EQ(RenderFrame(), (Names{"a"}));
    EXPECT_EQ(GetRenderManager().GetCameraCount(), 1);
}

TEST_F(RenderManagerTest, TargetTextureMovesTheCameraOffscreen)
{
    AddCamera("a", -5);
    Camera* b = AddCamera("b", 10);
    b->SetTargetTexture(MakeTexture());
    EXPECT_EQ(GetRenderManager().GetOffscreenCameras().size(), 1u);
    // b comes first despite its depth of 10, because offscreen cameras have a loop of their own
    // that runs earlier. Depth only orders cameras within a loop.
    EXPECT_EQ(RenderFrame(), (Names{"b", "a"}));
    EXPECT_EQ(b->GetCameraRect(true), (Rectf{0, 0, 64, 32}));
    EXPECT_FLOAT_EQ(b->GetAspect(), 2.0f);
    b->SetTargetTexture(nullptr);
    EXPECT_EQ(RenderFrame(), (Names{"a", "b"}));
}

// a gets its texture while the onscreen loop runs, after the offscreen loop has finished. It still
// renders once in that frame and changes lists afterwards. Both frames give the same names, so the
// list sizes are what show the move.
TEST_F(RenderManagerTest, RetargetingInsideTheLoopAppliesAfterIt)
{
    Camera* a = AddCamera("a", 0);
    AddCamera("b", 1);
    RenderTexture* texture = MakeTexture();
    m_Log.onRender = [&](Camera& camera) {
        if (&camera == a && a->GetTargetTexture() == nullptr)
            a->SetTargetTexture(texture);
    };
    EXPECT_EQ(RenderFrame(), (Names{"a", "b"}));
    EXPECT_TRUE(GetRenderManager().GetOnscreenCameras().size() == 1u);
    m_Log.onRender = nullptr;
    EXPECT_EQ(RenderFrame(), (Names{"a", "b"}));
    EXPECT_EQ(GetRenderManager().GetOffscreenCameras().size(), 1u);
}

TEST_F(RenderManagerTest, RemovingTheCurrentCameraMakesTheFirstOnscreenCurrent)
{
    Camera* a = AddCamera("a", 0);
    Camera* b = AddCamera("b", 1);
    RenderFrame();
    // The camera rendered last stays current after the frame, here b with the greater depth.
    EXPECT_EQ(GetRenderManager().GetCurrentCamera(), b);
    b->SetEnabled(false);
    EXPECT_EQ(GetRenderManager().GetCurrentCamera(), a);
    a->SetEnabled(false);
    EXPECT_EQ(GetRenderManager().GetCurrentCamera(), nullptr);
}

TEST_F(RenderManagerTest, ATargetDisplayThatDoesNotExistDisablesTheCamera)
{
    // Built by hand because AddCamera activates the object before a display could be set, and the
    // display is checked on activation.
    Ruvov::GameObject* gameObject = CreateGameObjectWithHideFlags("far", 0, 0, {"Transform", "Camera"});
    m_Objects.push_back(gameObject);
    Camera* camera = gameObject->QueryComponent<Camera>();
    camera->m_TargetDisplay = 3;
    gameObject->Activate();
    EXPECT_FALSE(camera->GetEnabled());
    EXPECT_EQ(GetRenderManager().GetCameraCount(), 0);
}

TEST_F(RenderManagerTest, TheTargetDisplayIsCheckedAgainstTheScreensThePlatformReports)
{
    struct Case
    {
        int screens;
        std::uint32_t targetDisplay;
        bool enabled;
    };
    // Display numbers start at 0, so two screens allow 0 and 1 but not 2. Display 0 is accepted
    // even when no screens are reported.
    const Case cases[] = {{0, 0, true}, {0, 1, false}, {2, 1, true}, {2, 2, false}};
    for (const Case& c : cases)
    {
        std::vector<DisplaySurface> screens(std::size_t(c.screens));
        // Gives each entry a distinct non-null screen; its own address is enough.
        for (std::size_t i = 0; i < screens.size(); ++i)
            screens[i].screen = &screens[i];
        SetConnectedScreens(screens);
        Ruvov::GameObject* gameObject = CreateGameObjectWithHideFlags("display", 0, 0, {"Transform", "Camera"});
        m_Objects.push_back(gameObject);
        Camera* camera = gameObject->QueryComponent<Camera>();
        camera->m_TargetDisplay = c.targetDisplay;
        gameObject->Activate();
        EXPECT_EQ(camera->GetEnabled(), c.enabled) << c.screens << " screens, display " << c.targetDisplay;
    }
    // The screen list is global, so it is emptied for the tests that follow.
    SetConnectedScreens({});
}

// Writing m_Depth alone does not move the camera. AwakeFromLoad puts it in its new place, so a at
// 2 now follows b at 1.
TEST_F(RenderManagerTest, ReloadingADepthResortsTheCamera)
{
    Camera* a = AddCamera("a", 0);
    AddCamera("b", 1);
    a->m_Depth = 2;
    a->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_EQ(RenderFrame(), (Names{"b", "a"}));
}

// a has no aspect of its own and takes 200 / 100 = 2 from the window, while the explicit 3 set on
// b survives the change.
TEST_F(RenderManagerTest, WindowRectRecomputesOnlyImplicitAspects)
{
    Camera* a = AddCamera("a", 0);
    Camera* b = AddCamera("b", 0);
    b->SetAspect(3.0f);
    GetRenderManager().SetWindowRect(Rectf{0, 0, 200, 100});
    EXPECT_FLOAT_EQ(a->GetAspect(), 2.0f);
    EXPECT_FLOAT_EQ(b->GetAspect(), 3.0f);
    // The manager outlives this test, so the wide window is not left behind.
    GetRenderManager().SetWindowRect(Rectf{0, 0, 128, 128});
}

namespace
{
// Does nothing when rendered; the test only compares addresses.
struct NamedRenderable : Renderable
{
    void RenderRenderable(const VisibleSet&) override {}
};
} // namespace

TEST(RenderManagerRenderables, KeptByQueueEqualKeysInOrderAndRemovedEverywhere)
{
    RenderManager manager;
    NamedRenderable halo, first, second;
    manager.AddCustomRenderable(&halo, 3000);
    manager.AddCustomRenderable(&first, 2501);
    manager.AddCustomRenderable(&second, 2501);
    // The same renderable may be added under more than one queue. It then appears once for each,
    // and a single removal takes out both entries, leaving second and halo.
    manager.AddCustomRenderable(&first, 4000);
    std::vector<Renderable*> order;
    for (const auto& entry : manager.GetCustomRenderables())
        order.push_back(entry.second);
    EXPECT_EQ(order, (std::vector<Renderable*>{&first, &second, &halo, &first}));
    manager.RemoveCustomRenderable(&first);
    EXPECT_EQ(manager.GetCustomRenderables().size(), 2u);
}

namespace
{
// Behaviours standing in for scripts: each call records the owner and runs
// the test's action.
struct RenderObjectWalk
{
    std::vector<Behaviour*> called;
    std::function<void(Behaviour&)> action;
};
// Plays the same part as gManagerPassLog: the installed call is a plain function and needs a way
// to reach the test's data.
RenderObjectWalk* gRenderObjectWalk = nullptr;

void RecordRenderObjectCall(Behaviour& behaviour)
{
    gRenderObjectWalk->called.push_back(&behaviour);
    if (gRenderObjectWalk->action)
        gRenderObjectWalk->action(behaviour);
}
} // namespace

TEST(RenderManagerRenderObject, WalkSurvivesBehavioursRemovedDuringCalls)
{
    RenderManager manager;
    RenderObjectWalk walk;
    gRenderObjectWalk = &walk;
    manager.SetRenderObjectCall(&RecordRenderObjectCall);
    // Owners only serve as identities here.
    Behaviour* const owners[3] = {reinterpret_cast<Behaviour*>(0x10), reinterpret_cast<Behaviour*>(0x20),
                                  reinterpret_cast<Behaviour*>(0x30)};
    BehaviourListNode first(owners[0]), second(owners[1]), third(owners[2]);
    for (BehaviourListNode* node : {&first, &second, &third})
        manager.AddOnRenderObject(*node);

    // The first removes itself and the third: only the second is called after it.
    walk.action = [&](Behaviour& behaviour) {
        if (&behaviour == owners[0])
        {
            // The node being called unlinks itself, so the walk cannot depend on that node to find
            // the next one. Unlinking the third as well shows that nodes not reached yet are
            // dropped.
            first.Unlink();
            third.Unlink();
        }
    };
    manager.InvokeOnRenderObject();
    EXPECT_EQ(walk.called, (std::vector<Behaviour*>{owners[0], owners[1]}));
    EXPECT_EQ(manager.GetOnRenderObjectList().Count(), 1);

    walk.called.clear();
    walk.action = nullptr;
    // A node added again goes to the end of the list, so second is now called before first.
    manager.AddOnRenderObject(first);
    manager.InvokeOnRenderObject();
    EXPECT_EQ(walk.called, (std::vector<Behaviour*>{owners[1], owners[0]}));
    // Empties the list while its nodes, which are locals of this test, still exist. The global
    // pointer is cleared for the same reason, before walk goes out of scope.
    manager.GetOnRenderObjectList().UnlinkAll();
    gRenderObjectWalk = nullptr;
}
