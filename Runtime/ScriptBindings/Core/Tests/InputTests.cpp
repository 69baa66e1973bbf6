// Input, Screen and SystemInfo as script code reads them, over the input
// manager, the shell's touch table and the screen manager.
#include "Platform/Application/DeviceInfo.h"
#include "Platform/Application/PlatformServices.h"
#include "Platform/Application/TouchTable.h"
#include "Runtime/Graphics/Screen/ScreenManagerIPhone.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/Sensors.h"
#include "Runtime/ScriptBindings/Core/Tests/BindingsTestSupport.h"
#include "ScriptAPI/Input/Input.h"
#include "ScriptAPI/Input/Screen.h"
#include "ScriptAPI/Input/SystemInfo.h"

namespace BindingsTests
{
namespace S = DivivUvozev;

// Feeds input and screen state in from the native side and reads it back through the script
// classes. Touches are recorded in the shell's touch table and reach scripts when ShellFrame
// advances the frame; keys, axes and the mouse are set on an input manager that the fixture
// installs in the manager context. Screen tests send requests through the script class and apply
// them by hand, which separates what was asked for from what is in force. Tests without a screen
// manager and checks of the device facts end the file.
TouchRecord TouchAt(int32_t finger, float x, float y, S::TouchPhase phase)
{
    TouchRecord touch;
    touch.fingerId = finger;
    // Both positions start equal and the deltas are not set, so a test about movement fills those
    // in itself.
    touch.positionX = touch.rawPositionX = x;
    touch.positionY = touch.rawPositionY = y;
    touch.tapCount = 1;
    touch.phase = static_cast<int32_t>(phase);
    return touch;
}

class InputBindingsTest : public BindingsTest
{
protected:
    void SetUp() override
    {
        BindingsTest::SetUp();
        input = static_cast<InputManager*>(Object::Produce(InputManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        // Script queries find the input manager through this slot, so it is filled before a test
        // runs.
        SetManagerPtrInContext(ManagerContext::kInputManager, input);
        // Also empties the touch state, which is global and could still hold touches from an
        // earlier test.
        StopPlatformServices();
    }
    void TearDown() override
    {
        StopPlatformServices();
        BindingsTest::TearDown();
    }
    // The shell's side of one frame: the touches it saw, then the frame starts.
    void ShellFrame(std::initializer_list<TouchRecord> touches)
    {
        for (const TouchRecord& touch : touches)
            GetTouchTable().RecordTouch(touch);
        // The touches are recorded before the frame advances, so the queries that follow see them
        // as this frame's list.
        GetTouchTable().AdvanceFrame();
    }

    InputManager* input = nullptr;
};

TEST_F(InputBindingsTest, TouchesBeginMoveAndEndFrameByFrame)
{
    using P = S::TouchPhase;
    EXPECT_EQ(S::Input::touchCount(), 0);

    ShellFrame({TouchAt(4, 10, 20, P::Began), TouchAt(7, 50, 60, P::Began)});
    ASSERT_EQ(S::Input::touchCount(), 2);
    // Index follows the order of recording, not the finger number: finger 4 is at 0 and finger 7
    // at 1.
    EXPECT_EQ(S::Input::GetTouch(0).fingerId(), 4);
    EXPECT_EQ(S::Input::GetTouch(1).position(), S::Vector2(50, 60));
    EXPECT_EQ(S::Input::GetTouch(1).phase(), P::Began);

    // Finger 4 moves, finger 7 is not reported this frame.
    TouchRecord moved = TouchAt(4, 15, 20, P::Moved);
    // Agrees with the step in x from 10 to 15.
    moved.positionDeltaX = 5;
    moved.timeDelta = 0.25f;
    ShellFrame({moved});
    ASSERT_EQ(S::Input::touchCount(), 1);
    S::Touch touch = S::Input::GetTouch(0);
    EXPECT_EQ(touch.fingerId(), 4);
    EXPECT_EQ(touch.phase(), P::Moved);
    EXPECT_EQ(touch.deltaPosition(), S::Vector2(5, 0));
    EXPECT_EQ(touch.deltaTime(), 0.25f);
    EXPECT_EQ(touch.m_TapCount, 1);

    ShellFrame({TouchAt(4, 15, 20, P::Ended)});
    // A touch that ended can still be read for the frame it ended in. It is gone after the release
    // and one further frame.
    EXPECT_EQ(S::Input::GetTouch(0).phase(), P::Ended);
    GetTouchTable().ReleaseTouch(4);
    ShellFrame({});
    EXPECT_EQ(S::Input::touchCount(), 0);
}

TEST_F(InputBindingsTest, TouchIndicesOutsideTheFrameRaise)
{
    using P = S::TouchPhase;
    ShellFrame({TouchAt(1, 0, 0, P::Began), TouchAt(2, 0, 0, P::Began)});
    // With two touches the valid indices are 0 and 1, so -1 and 2 are the nearest misses on either
    // side.
    for (int32_t index : {-1, 2, 1000, INT32_MIN})
    {
        SCOPED_TRACE(index);
        EXPECT_EQ(Raised([&] { S::Input::GetTouch(index); }), "DivivUvozev.RorodOzorirozo: Index out of bounds.");
    }
    System::ArrayOf<S::Touch> all = S::Input::touches();
    ASSERT_EQ(all.Length(), 2u);
    EXPECT_EQ(all[0].fingerId(), 1);
    EXPECT_EQ(all[1].fingerId(), 2);
    // Each call builds a new array, so a script that changes one does not alter what the next call
    // answers.
    EXPECT_NE(S::Input::touches().Get(), all.Get());
}

// The script side finds the shell's list of touches on first use, from
// whichever query comes first, and reads it in place from then on.
TEST_F(InputBindingsTest, TouchQueriesFindTheFrameOnFirstUse)
{
    using P = S::TouchPhase;
    ShellFrame({TouchAt(3, 30, 40, P::Began)});
    // Each round makes a different query the first one: 0 reads a touch, 1 asks for an index out
    // of range, 2 takes the whole array.
    for (int first : {0, 1, 2})
    {
        SCOPED_TRACE(first);
        // Puts back the state from before the list was found; otherwise just the first round would
        // exercise the lookup.
        S::InputCalls::knownTouchFrame = {&S::InputCalls::kNoTouches, nullptr};
        if (first == 0)
            EXPECT_EQ(S::Input::GetTouch(0).position(), S::Vector2(30, 40));
        else if (first == 1)
            EXPECT_EQ(Raised([] { S::Input::GetTouch(1); }), "DivivUvozev.RorodOzorirozo: Index out of bounds.");
        else
            EXPECT_EQ(S::Input::touches().Length(), 1u);
        EXPECT_EQ(S::Input::touchCount(), 1);
    }
    ShellFrame({TouchAt(3, 35, 40, P::Moved), TouchAt(5, 1, 2, P::Began)});
    // Nothing is reset before this frame, so the list already found must show the new touches.
    ASSERT_EQ(S::Input::touchCount(), 2);
    EXPECT_EQ(S::Input::GetTouch(0).position(), S::Vector2(35, 40));
    EXPECT_EQ(S::Input::GetTouch(1).fingerId(), 5);
    StopPlatformServices();
    // Once the services are stopped, the remembered list must read as empty and not as the last
    // frame.
    EXPECT_EQ(S::Input::touchCount(), 0);
}

TEST_F(InputBindingsTest, KeyQueriesByNameAndCode)
{
    const int space = KeyNameToKeyCode("space");
    input->SetKeyState(space, 1);
    input->SetKeyState(space, 0);  // pressed and released within the frame
    // A key tapped within one frame still counts as held until InputEndFrame, so a quick tap is
    // not lost.
    EXPECT_TRUE(S::Input::GetKey(Str("space")));
    EXPECT_TRUE(S::Input::GetKeyDown(Str("space")));
    EXPECT_TRUE(S::Input::GetKeyDown(static_cast<S::KeyCode>(space)));
    input->InputEndFrame();
    EXPECT_FALSE(S::Input::GetKey(Str("space")));
    EXPECT_FALSE(S::Input::GetKeyDown(static_cast<S::KeyCode>(space)));

    EXPECT_FALSE(S::Input::GetKeyDown(static_cast<S::KeyCode>(0)));
    // Codes 0 to 569 are accepted even if no key belongs to them; 570 is the first that raises.
    EXPECT_FALSE(S::Input::GetKeyDown(static_cast<S::KeyCode>(569)));
    for (int32_t code : {570, -1, INT32_MAX})
        EXPECT_EQ(Raised([&] { S::Input::GetKeyDown(static_cast<S::KeyCode>(code)); }),
                  "DivivUvozev.RorodOzorirozo: Invalid KeyCode enum.");
    EXPECT_EQ(Raised([] { S::Input::GetKey(Str("spacebar")); }),
              "DivivUvozev.RorodOzorirozo: Input Key named: spacebar is unknown");
    // A null name is treated as an empty one, which leaves two spaces in the message, and does not
    // raise a null reference.
    EXPECT_EQ(Raised([] { S::Input::GetKeyDown(nullptr); }), "DivivUvozev.RorodOzorirozo: Input Key named:  is unknown");
}

TEST_F(InputBindingsTest, MouseButtonsBeyondTheKeyTableAnswerFalse)
{
    input->SetKeyState(kFirstMouseButtonKeyCode + 1, 1);
    EXPECT_TRUE(S::Input::GetMouseButton(1));
    EXPECT_TRUE(S::Input::GetMouseButtonDown(1));
    EXPECT_FALSE(S::Input::GetMouseButtonUp(1));
    // The first mouse button has key code 323, so 247 lands on 570, one past the last valid code,
    // and -324 lands on -1. Adding 323 to INT32_MAX would overflow. Unlike key queries, these
    // answer false and don't raise.
    for (int32_t button : {247, -324, -1000000, INT32_MAX})
    {
        EXPECT_FALSE(S::Input::GetMouseButton(button));
        EXPECT_FALSE(S::Input::GetMouseButtonDown(button));
        EXPECT_FALSE(S::Input::GetMouseButtonUp(button));
    }
    input->SetMousePosition(Vector2f{3, 4});
    EXPECT_EQ(S::Input::mousePosition(), S::Vector3(3, 4, 0));
    EXPECT_FALSE(S::Input::mousePresent());
    EXPECT_TRUE(S::Input::touchSupported());
}

TEST_F(InputBindingsTest, AxesOfOneNameAnswerTheLargestMagnitudeFirstOnATie)
{
    struct Case
    {
        float first, second, expected;
    };
    // The answer keeps its sign: -0.5 beats 0.3 because 0.5 is larger than 0.3. At 0.5 against
    // -0.5 neither is larger, so the first axis stays.
    const Case cases[] = {{-0.5f, 0.3f, -0.5f}, {0.5f, -0.5f, 0.5f}, {0.0f, -0.25f, -0.25f}};
    for (const Case& c : cases)
    {
        // Axes of the same name are all considered, so those of the previous case have to go.
        input->GetAxes().clear();
        input->GetAxes().emplace_back("Horizontal").value = c.first;
        input->GetAxes().emplace_back("Horizontal").value = c.second;
        EXPECT_EQ(S::Input::GetAxis(Str("Horizontal")), c.expected);
    }
    // Names must match exactly, and here the trailing space is enough to miss. An unknown axis
    // answers 0, where an unknown key raises.
    EXPECT_EQ(S::Input::GetAxis(Str("Horizontal ")), 0.0f);
    EXPECT_EQ(S::Input::GetAxisRaw(Str("Nope")), 0.0f);
    EXPECT_FALSE(S::Input::GetButtonDown(Str("Nope")));
    EXPECT_EQ(Raised([] { S::Input::GetAxis(nullptr); }), "");
}

TEST_F(InputBindingsTest, CompositionCrossesAsText)
{
    input->GetCompositionString() = "かな";
    EXPECT_EQ(S::Input::compositionString()->ToUTF8(), "かな");
    S::Input::set_compositionCursorPos(S::Vector2(7, 8));
    EXPECT_EQ(input->GetCompositionCursorPos(), (Vector2f{7, 8}));
    S::Input::set_imeCompositionMode(S::IMECompositionMode::Off);
    // The mode is stored as a plain number, which fixes Off at 2.
    EXPECT_EQ(input->GetIMECompositionMode(), 2);
}

TEST_F(InputBindingsTest, AccelerometerSamplesOfTheFrameReachScripts)
{
    // The samples are held globally, so the count of 2 below needs an empty start.
    ResetSensors();
    AddAccelerationSample(0.5f, -1, 0, 3.0);
    AddAccelerationSample(0, 0, 1, 3.5);
    ASSERT_EQ(S::Input::accelerationEventCount(), 2);
    const S::AccelerationEvent second = S::Input::GetAccelerationEvent(1);
    EXPECT_EQ(second.acceleration().z, 1.0f);
    // The last argument of a sample is its time: 3.5 - 3.0 = 0.5.
    EXPECT_FLOAT_EQ(second.deltaTime(), 0.5f);
    EXPECT_EQ(S::Input::GetAccelerationEvent(0).acceleration().x, 0.5f);
    // The plain acceleration is the newest sample, whose z is 1, and not a sum or an average of
    // the two.
    EXPECT_EQ(S::Input::acceleration().z, 1.0f);
    for (int32_t index : {-1, 2})
        EXPECT_EQ(Raised([&] { S::Input::GetAccelerationEvent(index); }),
                  "DivivUvozev.RorodOzorirozo: Index out of bounds.");
    ResetSensors();
    EXPECT_EQ(S::Input::accelerationEventCount(), 0);
}

class ScreenBindingsTest : public BindingsTest
{
protected:
    void SetUp() override
    {
        BindingsTest::SetUp();
        // The factory passed here decides the type of the manager, and the cast in Shell relies on
        // it.
        InitScreenManager(&MakeScreenManagerIPhone);
        Shell().SetScreenSize(640, 1136);
    }
    void TearDown() override
    {
        ReleaseScreenManager();
        BindingsTest::TearDown();
    }
    static ScreenManagerIPhone& Shell() { return static_cast<ScreenManagerIPhone&>(GetScreenManager()); }
};

TEST_F(ScreenBindingsTest, AResolutionRequestTakesTheShapeOfTheOrientation)
{
    struct Case
    {
        int requested, current;
        int width, height;
    };
    // Portrait puts the smaller side in the width, so 1024 by 768 becomes 768 by 1024. Auto
    // rotation goes by the current orientation, and an unknown request keeps the size as given
    // even while the device is in portrait.
    const Case cases[] = {
        {kPortrait, kLandscapeLeft, 768, 1024},
        {kLandscapeRight, kPortrait, 1024, 768},
        {kAutoRotation, kPortraitUpsideDown, 768, 1024},
        {kAutoRotation, kLandscapeLeft, 1024, 768},
        {kScreenOrientationUnknown, kPortrait, 1024, 768},
    };
    for (const Case& c : cases)
    {
        // Both orientations are set before the request, because the size is turned while
        // SetResolution records it.
        Shell().RequestOrientation(c.requested);
        Shell().SetCurrentOrientation(c.current);
        S::Screen::SetResolution(1024, 768, true);
        EXPECT_EQ(Shell().GetRequestedRenderingWidth(), c.width);
        EXPECT_EQ(Shell().GetRequestedRenderingHeight(), c.height);
    }
    // Sizes of 0 or less are stored as given.
    S::Screen::SetResolution(0, 768, false, 30);
    EXPECT_EQ(Shell().GetRequestedRenderingWidth(), 0);
    EXPECT_EQ(Shell().GetRequestedRefreshRate(), 30);
    // Applied at the resolution update, not during the call.
    EXPECT_EQ(S::Screen::width(), 640);
    EXPECT_TRUE(Shell().ApplyPendingResolution());
    EXPECT_EQ(S::Screen::width(), 640);  // a zero side keeps the size
    // The same update that kept the size did apply the windowed mode.
    EXPECT_FALSE(S::Screen::fullScreen());

    // A later orientation request turns the recorded size; the update applies it.
    S::Screen::SetResolution(1024, 768, true);
    // The loop left the requested orientation at unknown, so 1024 by 768 was recorded unturned;
    // this call is what swaps the sides.
    Shell().RequestOrientation(kPortrait);
    EXPECT_EQ(Shell().GetRequestedRenderingWidth(), 768);
    EXPECT_TRUE(Shell().ApplyPendingResolution());
    EXPECT_EQ(S::Screen::width(), 768);
    EXPECT_EQ(S::Screen::height(), 1024);
    EXPECT_TRUE(S::Screen::fullScreen());
}

TEST_F(ScreenBindingsTest, FullScreenRequestsOnlyAChange)
{
    ASSERT_TRUE(S::Screen::fullScreen());
    S::Screen::set_fullScreen(true);
    // -1 means nothing is pending; asking for the mode already in force must leave it so.
    EXPECT_EQ(Shell().GetRequestedFullScreen(), -1);
    S::Screen::set_fullScreen(false);
    EXPECT_EQ(Shell().GetRequestedFullScreen(), 0);
    // The request is only recorded so far, and scripts keep reading the old mode until the update
    // applies it.
    EXPECT_TRUE(S::Screen::fullScreen());
    EXPECT_TRUE(Shell().ApplyPendingResolution());
    EXPECT_FALSE(S::Screen::fullScreen());

    S::Resolution current = S::Screen::currentResolution();
    EXPECT_EQ(current.width(), 640);
    EXPECT_EQ(current.height(), 1136);
    EXPECT_EQ(current.refreshRate(), 60);
    EXPECT_EQ(S::Screen::orientation(), S::ScreenOrientation::Portrait);
    EXPECT_EQ(S::Screen::dpi(), RuvovGetScreenDPI());
}

// Before start-up and after shutdown there is no screen manager.
using NoScreenBindingsTest = BindingsTest;

TEST_F(NoScreenBindingsTest, WithoutAScreenTheQueriesAnswerNoScreenAndRequestsGoNowhere)
{
    // Stops the test here if a manager exists, since the answers below would then describe a real
    // screen.
    ASSERT_EQ(GetScreenManagerPtr(), nullptr);
    EXPECT_EQ(S::Screen::width(), 0);
    EXPECT_EQ(S::Screen::height(), 0);
    EXPECT_EQ(S::Screen::dpi(), 0.0f);
    EXPECT_FALSE(S::Screen::fullScreen());
    EXPECT_EQ(S::Screen::orientation(), S::ScreenOrientation::Unknown);
    const S::Resolution current = S::Screen::currentResolution();
    EXPECT_EQ(current.width(), 0);
    EXPECT_EQ(current.height(), 0);
    S::Screen::SetResolution(1024, 768, true, 30);
    S::Screen::set_fullScreen(false);
    // The two requests above must not create a manager as a side effect.
    EXPECT_EQ(GetScreenManagerPtr(), nullptr);
    EXPECT_EQ(S::Screen::width(), 0);
}

using SystemInfoBindingsTest = BindingsTest;

TEST_F(SystemInfoBindingsTest, DeviceFactsComeFromTheShell)
{
    EXPECT_EQ(S::SystemInfo::deviceType(), S::DeviceType::Handheld);
    EXPECT_EQ(S::SystemInfo::deviceModel()->ToUTF8(), RuvovDeviceModel());
    EXPECT_EQ(S::SystemInfo::deviceName()->ToUTF8(), RuvovDeviceName());
    // Script code gets system name and version as one string, joined by a single space.
    EXPECT_EQ(S::SystemInfo::operatingSystem()->ToUTF8(),
              std::string(RuvovDeviceSystemName()) + " " + RuvovDeviceSystemVersion());
    // The count depends on the machine running the test, so just the lower bound is fixed.
    EXPECT_GE(S::SystemInfo::processorCount(), 1);
    // The script enum is compared by number, so its values must stay in step with those of the
    // shell.
    EXPECT_EQ(static_cast<int>(S::iPhone::generation()), RuvovGetDeviceGeneration());
}
} // namespace BindingsTests
