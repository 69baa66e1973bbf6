// The OnMouse messages as the player's frames deliver them: the test player
// with the program's script hooks, cameras and 2D colliders made from code,
// and the mouse set on the input manager before each frame.
#include "Runtime/ScriptBindings/Player/PlayerScriptingHooks.h"
#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Screen/ScreenManager.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Player/Testing/TestPlayer.h"
#include "Runtime/ScriptBindings/Core/ScriptingObjectConversion.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

namespace
{
constexpr float kWidth = 400, kHeight = 300;
// An orthographic camera of size 5 over a 300-pixel-high screen: 30 pixels a unit.
constexpr float kPixelsPerUnit = 30;
constexpr int kLeftButton = 323; // the key code of mouse button 0

std::vector<std::string> gHeard;
int gFrame = 0;

// Writes "frame:message:object" for each mouse message; raiseOn names the
// message it answers with an exception.
class MouseRecorder : public DivivUvozev::MonoBehaviour
{
public:
    static inline std::string raiseOn;

    void OnMouseEnter() { Heard("OnMouseEnter"); }
    void OnMouseOver() { Heard("OnMouseOver"); }
    void OnMouseExit() { Heard("OnMouseExit"); }
    void OnMouseDown() { Heard("OnMouseDown"); }
    void OnMouseDrag() { Heard("OnMouseDrag"); }
    void OnMouseUp() { Heard("OnMouseUp"); }
    void OnMouseUpAsButton() { Heard("OnMouseUpAsButton"); }

private:
    void Heard(const char* message)
    {
        gHeard.push_back(std::to_string(gFrame) + ":" + message + ":" + gameObject()->name()->ToUTF8());
        if (raiseOn == message)
            ScriptRuntime::Raise<System::InvalidOperationException>("recorder failed");
    }
};

void RegisterMouseTestImage()
{
    // The first class's shell, kept by the runtime's state, says whether this ran.
    if (ScriptRuntime::ClassOf<MouseRecorder>()->registered)
        return;
    ScriptRuntime::Image& image = ScriptRuntime::CreateImage("MouseEventsTests.dll");
    ScriptRuntime::ClassBuilder<MouseRecorder>(image)
        .Name("MouseEventsTests", "MouseRecorder")
        .Base<DivivUvozev::MonoBehaviour>()
        .Method<&MouseRecorder::OnMouseEnter>("OnMouseEnter")
        .Method<&MouseRecorder::OnMouseOver>("OnMouseOver")
        .Method<&MouseRecorder::OnMouseExit>("OnMouseExit")
        .Method<&MouseRecorder::OnMouseDown>("OnMouseDown")
        .Method<&MouseRecorder::OnMouseDrag>("OnMouseDrag")
        .Method<&MouseRecorder::OnMouseUp>("OnMouseUp")
        .Method<&MouseRecorder::OnMouseUpAsButton>("OnMouseUpAsButton");
}

// One frame of input: the pointer in screen pixels and whether button 0 is down.
struct MouseFrame
{
    float x, y;
    bool held;
};

class SendMouseEventsTest : public testing::Test
{
public:
    void SetUp() override
    {
        SetApplicationHomePath(m_Home.Path());
        InstallPlayerScriptingHooks();
        ASSERT_TRUE(WriteTestBundle(m_Bundle.Path()));
        ASSERT_TRUE(m_Player.BootBundle(m_Bundle.Path()));
        RegisterMouseTestImage();
        MonoManager& mono = GetMonoManager();
        mono.GetAssemblyNames() = {"DivivUvozev.dll", "MouseEventsTests.dll"};
        mono.AwakeFromLoad(kDefaultAwakeFromLoad);
        GetScreenManager().SetScreenSize(kWidth, kHeight);
        GetRenderManager().SetWindowRect(Rectf{0, 0, kWidth, kHeight});
        // Frames with the pointer nowhere, so hits of an earlier test are gone.
        Play({{-1, -1, false}, {-1, -1, false}});
        gHeard.clear();
        gFrame = 0;
        m_Console = std::make_unique<LogCapture>();
    }

    void TearDown() override
    {
        MouseRecorder::raiseOn.clear();
        GetGUIState().mouseUsed = false;
        ReleaseStoredPress();
        m_Console.reset();
        m_Player.Shutdown();
    }

    // A press on an object the test destroyed stays stored until the next
    // press, as in a game. The next test's engine reuses instance IDs, so the
    // press is let go here: pressed and released over an object of our own,
    // seen through the last camera.
    void ReleaseStoredPress()
    {
        Camera& camera = AddCamera("Release");
        camera.GetGameObjectPtr()->GetTransform()->SetPosition({100, 0, -10});
        camera.SetCullingMask(1u << 31);
        Ruvov::GameObject* object = CreateGameObject("Release", {"Transform", "BoxCollider2D"});
        object->GetTransform()->SetPosition({100, 0, 0});
        object->SetLayer(31);
        Play({{kWidth / 2, kHeight / 2, true}, {kWidth / 2, kHeight / 2, false}});
    }

    // An orthographic camera at z -10 looking along +z over the whole screen.
    Camera& AddCamera(const char* name, int clearFlags = 1, uint32_t cullingMask = ~0u)
    {
        Ruvov::GameObject* object = CreateGameObject(name, {"Transform", "Camera"});
        object->GetTransform()->SetPosition({0, 0, -10});
        Camera& camera = *object->QueryComponent<Camera>();
        camera.SetOrthographic(true);
        camera.SetOrthographicSize(kHeight / (2 * kPixelsPerUnit));
        camera.SetClearFlags(uint32_t(clearFlags));
        camera.SetCullingMask(cullingMask);
        return camera;
    }

    // A 2x2 box at world x with a recorder; its centre is ScreenX(x) on the screen.
    Ruvov::GameObject& AddTarget(const char* name, float x, int layer = 0)
    {
        Ruvov::GameObject* object = CreateGameObject(name, {"Transform", "BoxCollider2D"});
        object->GetTransform()->SetPosition({x, 0, 0});
        object->SetLayer(uint32_t(layer));
        object->QueryComponent<BoxCollider2D>()->SetSize({2, 2});
        ScriptingWrapperFor<DivivUvozev::GameObject>(object)->AddComponent<MouseRecorder>();
        return *object;
    }

    static float ScreenX(float worldX) { return kWidth / 2 + worldX * kPixelsPerUnit; }

    // A camera at (-100, 0, 0) looking along +x: its rays have no z.
    Camera& AddSideCamera(int clearFlags)
    {
        Camera& side = AddCamera("Side", clearFlags);
        Transform* transform = side.GetGameObjectPtr()->GetTransform();
        transform->SetPosition({-100, 0, 0});
        transform->SetRotation(EulerToQuaternion({0, std::numbers::pi_v<float> / 2, 0}));
        return side;
    }

    // Each frame's mouse goes to the input manager before the frame runs.
    void Play(const std::vector<MouseFrame>& frames)
    {
        for (const MouseFrame& frame : frames)
        {
            InputManager& input = GetInputManager();
            input.SetMousePosition({frame.x, frame.y});
            input.SetKeyState(kLeftButton, frame.held ? 1 : 0);
            m_Player.StepFrames(1);
            ++gFrame;
        }
    }

    TempFolder m_Home;
    TempFolder m_Bundle;
    TestPlayer m_Player;
    std::unique_ptr<LogCapture> m_Console;
};

constexpr float kA = -3, kB = 3; // world x of the targets A and B
const float kY = kHeight / 2;

using Heard = std::vector<std::string>;

struct MouseCase
{
    const char* name;
    std::function<void(SendMouseEventsTest&)> scene;
    std::vector<MouseFrame> frames;
    Heard heard;
};

void TwoTargets(SendMouseEventsTest& test)
{
    SendMouseEventsTest& t = test;
    t.AddCamera("Main");
    t.AddTarget("A", kA);
    t.AddTarget("B", kB);
}

// A second camera that does not see layer 8, where A lies, with the given clear flags.
std::function<void(SendMouseEventsTest&)> SecondCameraMisses(int clearFlags)
{
    return [clearFlags](SendMouseEventsTest& test) {
        SendMouseEventsTest& t = test;
        t.AddCamera("Main");
        t.AddCamera("Second", clearFlags, ~(1u << 8));
        t.AddTarget("A", kA, 8);
    };
}

const float kAX = SendMouseEventsTest::ScreenX(kA), kBX = SendMouseEventsTest::ScreenX(kB);

TEST_F(SendMouseEventsTest, TheMessagesOfEachSequenceReachTheirObjectsInOrder)
{
    const std::vector<MouseCase> cases = {
        {"press and release on one object", TwoTargets,
         {{kAX, kY, false}, {kAX, kY, true}, {kAX, kY, true}, {kAX, kY, false}},
         {"0:OnMouseEnter:A", "0:OnMouseOver:A", "1:OnMouseDown:A", "1:OnMouseOver:A", "2:OnMouseDrag:A",
          "2:OnMouseOver:A", "3:OnMouseUpAsButton:A", "3:OnMouseUp:A", "3:OnMouseOver:A"}},
        {"press on A, release on B", TwoTargets,
         {{kAX, kY, true}, {kBX, kY, true}, {kBX, kY, false}},
         {"0:OnMouseDown:A", "0:OnMouseEnter:A", "0:OnMouseOver:A", "1:OnMouseDrag:A", "1:OnMouseExit:A",
          "1:OnMouseEnter:B", "1:OnMouseOver:B", "2:OnMouseUp:A", "2:OnMouseOver:B"}},
        {"from A to B within one frame", TwoTargets,
         {{kAX, kY, false}, {kBX, kY, false}, {ScreenX(0), kY, false}},
         {"0:OnMouseEnter:A", "0:OnMouseOver:A", "1:OnMouseExit:A", "1:OnMouseEnter:B", "1:OnMouseOver:B",
          "2:OnMouseExit:B"}},
        {"a later Skybox camera that misses erases the hit", SecondCameraMisses(1), {{kAX, kY, false}}, {}},
        {"a later SolidColor camera that misses erases the hit", SecondCameraMisses(2), {{kAX, kY, false}}, {}},
        {"a later Depth camera that misses keeps the hit", SecondCameraMisses(3), {{kAX, kY, false}},
         {"0:OnMouseEnter:A", "0:OnMouseOver:A"}},
        {"a later Nothing camera that misses keeps the hit", SecondCameraMisses(4), {{kAX, kY, false}},
         {"0:OnMouseEnter:A", "0:OnMouseOver:A"}},
        {"a camera drawing into a texture is skipped",
         [](SendMouseEventsTest& test) {
             SendMouseEventsTest& t = test;
             auto* texture = static_cast<RenderTexture*>(
                 Object::Produce(RenderTexture::kClassID, 0, kMemTexture, kCreateObjectDefault));
             texture->SetWidth(int(kWidth));
             texture->SetHeight(int(kHeight));
             t.AddCamera("Offscreen").SetTargetTexture(texture);
             t.AddTarget("A", kA);
         },
         {{kAX, kY, true}, {kAX, kY, false}},
         {}},
        {"a camera with event mask 0 finds no collider",
         [](SendMouseEventsTest& test) {
             SendMouseEventsTest& t = test;
             t.AddCamera("Main").SetEventMask(0);
             t.AddTarget("A", kA);
         },
         {{kAX, kY, true}, {kAX, kY, false}},
         {}},
        {"layer 2 never receives mouse messages",
         [](SendMouseEventsTest& test) {
             SendMouseEventsTest& t = test;
             t.AddCamera("Main");
             t.AddTarget("A", kA, 2);
             t.AddTarget("B", kB, 3);
         },
         {{kAX, kY, true}, {kAX, kY, false}, {kBX, kY, false}},
         {"2:OnMouseEnter:B", "2:OnMouseOver:B"}},
        {"a ray with no z reaches no 2D collider; a Depth camera keeps the earlier hit",
         [](SendMouseEventsTest& test) {
             SendMouseEventsTest& t = test;
             t.AddCamera("Main");
             t.AddSideCamera(3);
             t.AddTarget("A", kA);
         },
         {{kAX, kY, false}},
         {"0:OnMouseEnter:A", "0:OnMouseOver:A"}},
        {"a ray with no z through a SolidColor camera erases the earlier hit",
         [](SendMouseEventsTest& test) {
             SendMouseEventsTest& t = test;
             t.AddCamera("Main");
             t.AddSideCamera(2);
             t.AddTarget("A", kA);
         },
         {{kAX, kY, false}},
         {}},
    };
    for (const MouseCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        c.scene(*this);
        Play(c.frames);
        EXPECT_EQ(gHeard, c.heard);
        EXPECT_EQ(m_Console->CountOccurrences("Exception"), 0u) << m_Console->Text();
    }
}

TEST_F(SendMouseEventsTest, WhileTheGUIUsesTheMouseNoCameraIsTestedAndTheHeldObjectIsLetGo)
{
    TwoTargets(*this);
    Play({{kAX, kY, true}});
    GetGUIManager().SetMouseUsed(true);
    Play({{kAX, kY, true}, {kAX, kY, false}});
    GetGUIManager().SetMouseUsed(false);
    Play({{kAX, kY, false}});
    EXPECT_EQ(gHeard, (Heard{"0:OnMouseDown:A", "0:OnMouseEnter:A", "0:OnMouseOver:A", "1:OnMouseDrag:A",
                             "1:OnMouseExit:A", "2:OnMouseUp:A", "3:OnMouseEnter:A", "3:OnMouseOver:A"}));
}

TEST_F(SendMouseEventsTest, DestroyedTargetsHearNothingNotEvenTheirExit)
{
    AddCamera("Main");
    Ruvov::GameObject& a = AddTarget("A", kA);
    AddTarget("B", kB);
    Ruvov::GameObject& c = AddTarget("C", 0);
    Play({{kAX, kY, true}});
    DestroyObjectHighLevel(&a);
    Play({{kAX, kY, true}, {kAX, kY, false}, {ScreenX(0), kY, false}});
    DestroyObjectHighLevel(&c);
    Play({{kBX, kY, false}});
    EXPECT_EQ(gHeard, (Heard{"0:OnMouseDown:A", "0:OnMouseEnter:A", "0:OnMouseOver:A", "3:OnMouseEnter:C",
                             "3:OnMouseOver:C", "4:OnMouseEnter:B", "4:OnMouseOver:B"}));
}

TEST_F(SendMouseEventsTest, CamerasComingAndGoingBetweenFramesAreFollowed)
{
    AddCamera("Main");
    AddTarget("A", kA);
    Play({{kAX, kY, false}});
    // More cameras than the last frame's array holds. The last one that hits
    // wins, so A is now seen through another camera: left and entered anew.
    Camera& second = AddCamera("Second", 3);
    AddCamera("Third", 3, 0);
    Play({{kAX, kY, false}});
    // With the second camera gone A is seen through the first again; the hit
    // through the destroyed camera counts as absent, so A hears no exit.
    DestroyObjectHighLevel(second.GetGameObjectPtr());
    Play({{kAX, kY, false}, {kAX, kY, false}});
    EXPECT_EQ(gHeard, (Heard{"0:OnMouseEnter:A", "0:OnMouseOver:A", "1:OnMouseExit:A", "1:OnMouseEnter:A",
                             "1:OnMouseOver:A", "2:OnMouseEnter:A", "2:OnMouseOver:A", "3:OnMouseOver:A"}));
}

TEST_F(SendMouseEventsTest, AReceiverThatRaisesIsLoggedAndTheFrameGoesOn)
{
    TwoTargets(*this);
    MouseRecorder::raiseOn = "OnMouseEnter";
    Play({{kAX, kY, true}, {kBX, kY, false}});
    EXPECT_EQ(gHeard, (Heard{"0:OnMouseDown:A", "0:OnMouseEnter:A", "0:OnMouseOver:A", "1:OnMouseUp:A",
                             "1:OnMouseExit:A", "1:OnMouseEnter:B", "1:OnMouseOver:B"}));
    EXPECT_EQ(m_Console->CountOccurrences("InvalidOperationException: recorder failed"), 2u) << m_Console->Text();
}

TEST_F(SendMouseEventsTest, APointerOutsideEveryCameraOrNotANumberSendsEmptyHits)
{
    Camera& main = AddCamera("Main");
    main.SetNormalizedViewportRect({0, 0, 0.5f, 1});
    AddTarget("A", 0);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The half-width view shows x 0 at its own centre, a quarter of the screen in.
    Play({{kWidth / 4, kY, false}, {nan, nan, true}, {kWidth / 4, kY, false}, {kWidth * 0.75f, kY, false}});
    EXPECT_EQ(gHeard, (Heard{"0:OnMouseEnter:A", "0:OnMouseOver:A", "1:OnMouseExit:A", "2:OnMouseEnter:A",
                             "2:OnMouseOver:A", "3:OnMouseExit:A"}));
    EXPECT_EQ(m_Console->CountOccurrences("Exception"), 0u) << m_Console->Text();
}
} // namespace
