#include "Classes/PlayerRun.h"

#include "Classes/AppControllerRegistry.h"
#include "Classes/AppShell.h"
#include "Classes/DisplayManager.h"
#include "Classes/FrameWriter.h"
#include "Classes/TouchMouseEmulation.h"
#include "Classes/RuvovAppController.h"
#include "Platform/Application/DeviceProfile.h"
#include "Classes/ShellDisplay.h"
#include "Classes/ShellServices.h"
#include "Platform/Application/ManualTimeSinceStartup.h"
#include "Platform/Application/PlayerCalendar.h"
#include "Platform/Application/KeyboardDelegate.h"
#include "Platform/Application/RunLoop.h"
#include "Platform/Application/RecordedInputPlayback.h"
#include "Platform/ScriptRuntime/CalendarClock.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/Graphics/Screen/ScreenManager.h"
#include "Runtime/Input/InputEventQueue.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/PersistentManager/PathNamePersistentManager.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/PlayerStartup.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <memory>

namespace
{

// A recorded input file played before each frame's input step: the view is
// the screen, one point a pixel.
class RecordedInputDriver
{
public:
    explicit RecordedInputDriver(std::vector<RecordedInputEvent> events) : m_Events(std::move(events)) {}

    void BeforeFrame(uint32_t frame)
    {
        ScreenManager* screen = GetScreenManagerPtr();
        const float height = screen ? static_cast<float>(std::max(1, screen->GetHeight())) : 1.0f;
        Playback().PlayFrame(frame, GetTouchTable());
        if (auto* input = static_cast<InputManager*>(GetGameManagerIfExists(ManagerContext::kInputManager)))
            m_Mouse.EmulateFrame(GetTouchTable(), *input, GetInputEventQueue(), height);
    }

    void BetweenFrames(uint32_t frame) { Playback().PlayDeviceEvents(frame); }

private:
    RecordedInputPlayback& Playback()
    {
        if (!m_Playback)
        {
            ScreenManager* screen = GetScreenManagerPtr();
            const float width = screen ? static_cast<float>(std::max(1, screen->GetWidth())) : 1.0f;
            const float height = screen ? static_cast<float>(std::max(1, screen->GetHeight())) : 1.0f;
            RecordedInputView view{width, height, width, height, 1.0 / GetPacedFrameRate(GetTargetFrameRate())};
            view.engineView = GetAppController() ? GetAppController()->View() : nullptr;
            view.displayChanged = [](const RecordedInputEvent& event) {
                if (event.kind == RecordedInputKind::DisplayConnect)
                    ConnectTestScreen(event.width, event.height);
                else
                    DisconnectTestScreen();
            };
            m_Playback = std::make_unique<RecordedInputPlayback>(std::move(m_Events), view);
        }
        return *m_Playback;
    }

    std::vector<RecordedInputEvent> m_Events;
    std::unique_ptr<RecordedInputPlayback> m_Playback;
    TouchMouseEmulation m_Mouse;
};

RecordedInputDriver* gRecordedInput = nullptr;

// Frames rendered but not shown take no input of the file.
void PlayRecordedInput()
{
    if (RuvovAppController* controller = GetAppController(); controller && gRecordedInput && !controller->State().skipPresent)
        gRecordedInput->BeforeFrame(static_cast<uint32_t>(controller->GetFramesRun()));
}

PlayerFrameHook gPlayerFrameHook = nullptr;

// Between shown frames: the test's hook sees the frame's state first, then
// the recorded device events of the next frame arrive.
void PlayRecordedDeviceEvents()
{
    RuvovAppController* controller = GetAppController();
    if (controller == nullptr)
        return;
    if (gPlayerFrameHook)
        gPlayerFrameHook(controller->GetFramesRun());
    if (gRecordedInput)
        gRecordedInput->BetweenFrames(static_cast<uint32_t>(controller->GetFramesRun()));
}

// The application's run: launch, frames through the display link, then
// termination; the exit status of the shell's exit, else 0.
int RunApplication(const std::string& bundleFolder, int frames)
{
    int status = 0;
    RegisterShellAppControllerClasses();
    std::unique_ptr<RuvovAppController> controller = CreateAppController(AppControllerClassName);
    if (!controller)
    {
        LogPrintf("player: no application controller class '%s'\n", AppControllerClassName ? AppControllerClassName : "");
        return 1;
    }
    controller->SetBundlePath(bundleFolder);
    controller->SetFrameLimit(frames);
    try
    {
        status = RunApplicationMain(*controller);
    }
    catch (const AppShellExitRequest& request)
    {
        status = request.status;
    }
    if (controller->State().appReady)
        LogPrintf("player: %d frames\n", controller->GetFramesRun());
    if (IsEngineInitialized())
        PlayerCleanup(true, true);
    else
        CleanupPersistentManager();
    if (GfxDevice* device = GetGfxDevice())
    {
        // A render thread hands the context back when the client ends it.
        if (GetGfxThreadingMode() != 1)
            PlatformMakeGLESContextCurrent();
        SetGfxDevice(nullptr);
        DeleteWithLabel(device, kMemGfxDevice);
    }
    UnregisterPlayerViews();
    controller.reset();
    return status;
}
} // namespace

void RegisterPlayerViews()
{
    RuvovAppController* controller = GetAppController();
    RuvovView* view = controller ? controller->View() : nullptr;
    if (!view)
        return;
    const ViewSize& bounds = view->Bounds();
    TouchTable& touches = GetTouchTable();
    touches.SetTouchFilterView(view, 1);
    touches.SetEngineViewSize(float(bounds.width), float(bounds.height));
    SetHostKeyboardView(float(bounds.width), float(bounds.height), kPlayerHostKeyboardHeight);
}

void UnregisterPlayerViews()
{
    if (RuvovAppController* controller = GetAppController(); controller && controller->View())
        GetTouchTable().RemoveTouchFilterView(controller->View());
    SetHostKeyboardView(0, 0, 0);
}

int GetPacedFrameRate(int targetFrameRate)
{
    return targetFrameRate <= 0 ? 30 : std::min(targetFrameRate, 60);
}

void SetPlayerFrameHook(PlayerFrameHook hook) { gPlayerFrameHook = hook; }

int RunPlayerEngine(const std::string& bundleFolder, int frames, const std::string& touchesFile,
                    const std::string& writeFramesFolder)
{
    std::unique_ptr<RecordedInputDriver> recordedInput;
    if (!touchesFile.empty())
    {
        std::vector<RecordedInputEvent> events;
        RecordedInputError error;
        if (!ReadRecordedInputFile(touchesFile, events, error))
        {
            LogErrorPrintf("player: --touches %s\n", DescribeRecordedInputError(touchesFile, error).c_str());
            return 1;
        }
        recordedInput = std::make_unique<RecordedInputDriver>(std::move(events));
    }
    std::unique_ptr<FrameWriter> frameWriter;
    if (!writeFramesFolder.empty())
    {
        std::string error;
        if (!PrepareFrameWriteFolder(writeFramesFolder, error))
        {
            LogErrorPrintf("player: --write-frames: %s\n", error.c_str());
            return 1;
        }
        frameWriter = std::make_unique<FrameWriter>(writeFramesFolder);
    }
    RuntimeInitialize();
    StartShellServices();
    SetPresentedFrameSink(frameWriter.get());
    gRecordedInput = recordedInput.get();
    GetAppShellCallbacks().processTouches = gRecordedInput ? &PlayRecordedInput : nullptr;
    GetAppShellCallbacks().deviceEvents = gRecordedInput || gPlayerFrameHook ? &PlayRecordedDeviceEvents : nullptr;
    GetAppShellCallbacks().gameUIShown = &RegisterPlayerViews;
    SetManualTimeSinceStartup(0.0);
    std::string calendarError;
    if (!StartPlayerCalendar(calendarError))
        LogErrorPrintf("%s: %s\n", GetDeviceProfilePath().c_str(), calendarError.c_str());
    const int status = RunApplication(bundleFolder, frames);
    GetAppShellCallbacks().processTouches = nullptr;
    GetAppShellCallbacks().deviceEvents = nullptr;
    GetAppShellCallbacks().gameUIShown = nullptr;
    gRecordedInput = nullptr;
    StopShellServices();
    SetPresentedFrameSink(nullptr);
    ClearManualTimeSinceStartup();
    ScriptRuntime::ClearCalendarClock();
    RuntimeCleanup();
    return status;
}
