#include "Classes/PlayerRun.h"

#include "Classes/AppControllerRegistry.h"
#include "Classes/ApplicationRunHooks.h"
#include "Classes/AppShell.h"
#include "Classes/FrameWriter.h"
#include "Classes/RecordedInputDriver.h"
#include "Classes/RuvovAppController.h"
#include "Platform/Application/DeviceProfile.h"
#include "Classes/ShellDisplay.h"
#include "Classes/ShellServices.h"
#include "Platform/Application/ManualTimeSinceStartup.h"
#include "Platform/Application/PlayerCalendar.h"
#include "Platform/Application/Application.h"
#include "Platform/Application/KeyboardDelegate.h"
#include "Platform/Application/RunLoop.h"
#include "Platform/Application/RecordedInput.h"
#include "Platform/Application/TouchTable.h"
#include "Platform/ScriptRuntime/CalendarClock.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/PersistentManager/PathNamePersistentManager.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/PlayerStartup.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <memory>

namespace
{

// One run of the application: it owns what the options made (the recorded
// input, the frame writer, the test's frame hook, the player functions, the
// controller's class) and
// the controller, hands them to the controller, and hears the controller's
// frames through the run hooks.
class PlayerRun final : public ApplicationRunHooks
{
public:
    PlayerRun(std::unique_ptr<RecordedInputDriver> recordedInput, std::unique_ptr<FrameWriter> frameWriter,
              PlayerFrameHook frameHook, const AppShellPlayerFunctions& playerFunctions,
              const char* controllerClassName)
        : m_RecordedInput(std::move(recordedInput)), m_FrameWriter(std::move(frameWriter)),
          m_FrameHook(std::move(frameHook)), m_PlayerFunctions(playerFunctions),
          m_ControllerClassName(controllerClassName ? controllerClassName : "")
    {
    }

    // Launch, frames through the display link, then termination; the exit
    // status of the shell's exit, else 0.
    int Run(const std::string& bundleFolder, int frames);

    // Frames rendered but not shown take no input of the file.
    void ProcessTouches() override
    {
        if (m_RecordedInput && !m_Controller->State().skipPresent)
            m_RecordedInput->BeforeFrame(static_cast<uint32_t>(m_Controller->GetFramesRun()));
    }

    // Between shown frames: the test's hook sees the frame's state first, then
    // the recorded device events of the next frame arrive.
    void DeviceEvents() override
    {
        // A frame that cannot be written ends the run: later frames would
        // leave a gap.
        if (m_FrameWriter && m_FrameWriter->Failed())
            RequestApplicationTerminate();
        if (m_FrameHook)
            m_FrameHook(m_Controller->GetFramesRun());
        if (m_RecordedInput)
            m_RecordedInput->BetweenFrames(static_cast<uint32_t>(m_Controller->GetFramesRun()));
    }

    void GameUIShown() override
    {
        if (RuvovView* view = m_Controller->View())
            RegisterPlayerViews(*view);
    }

private:
    // Every frame on disk before the run reports its end; a frame that
    // could not be written makes the run's status 1.
    int FinishFrameWriting(int status)
    {
        if (!m_FrameWriter)
            return status;
        m_FrameWriter->Finish();
        if (!m_FrameWriter->Failed())
            return status;
        LogErrorPrintf("player: --write-frames: %s\n", m_FrameWriter->Error().c_str());
        return 1;
    }

    std::unique_ptr<RecordedInputDriver> m_RecordedInput;
    std::unique_ptr<FrameWriter> m_FrameWriter;
    PlayerFrameHook m_FrameHook;
    AppShellPlayerFunctions m_PlayerFunctions;
    std::string m_ControllerClassName;
    std::unique_ptr<RuvovAppController> m_Controller;
};

int PlayerRun::Run(const std::string& bundleFolder, int frames)
{
    int status = 0;
    RegisterShellAppControllerClasses();
    m_Controller = CreateAppController(m_ControllerClassName.c_str());
    if (!m_Controller)
    {
        LogPrintf("player: no application controller class '%s'\n", m_ControllerClassName.c_str());
        return 1;
    }
    m_Controller->SetPlayerFunctions(m_PlayerFunctions);
    m_Controller->SetBundlePath(bundleFolder);
    m_Controller->SetFrameLimit(frames);
    m_Controller->SetRunHooks(this);
    m_Controller->SetFrameSink(m_FrameWriter.get());
    if (m_RecordedInput)
        m_RecordedInput->SetEngineView([this] { return m_Controller->View(); });
    try
    {
        status = RunApplicationMain(*m_Controller);
    }
    catch (const AppShellExitRequest& request)
    {
        status = request.status;
    }
    if (m_Controller->State().appReady)
        LogPrintf("player: %d frames\n", m_Controller->GetFramesRun());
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
    UnregisterPlayerViews(m_Controller->View());
    m_Controller.reset();
    return FinishFrameWriting(status);
}
} // namespace

void RegisterPlayerViews(RuvovView& view)
{
    const ViewSize& bounds = view.Bounds();
    TouchTable& touches = GetTouchTable();
    touches.SetTouchFilterView(&view, 1);
    touches.SetEngineViewSize(float(bounds.width), float(bounds.height));
    SetHostKeyboardView(float(bounds.width), float(bounds.height), kPlayerHostKeyboardHeight);
}

void UnregisterPlayerViews(const RuvovView* view)
{
    if (view)
        GetTouchTable().RemoveTouchFilterView(view);
    SetHostKeyboardView(0, 0, 0);
}

int GetPacedFrameRate(int targetFrameRate)
{
    return targetFrameRate <= 0 ? 30 : std::min(targetFrameRate, 60);
}

double GetPacedFrameSeconds() { return 1.0 / GetPacedFrameRate(GetTargetFrameRate()); }

int RunPlayerEngine(const std::string& bundleFolder, int frames, const std::string& touchesFile,
                    const std::string& writeFramesFolder, PlayerFrameHook frameHook,
                    const AppShellPlayerFunctions& playerFunctions, const char* controllerClassName)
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
        recordedInput = std::make_unique<RecordedInputDriver>(std::move(events), &GetPacedFrameSeconds);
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
        frameWriter = std::make_unique<FrameWriter>(writeFramesFolder, DefaultFrameEncoderThreads(), FramesWrittenEvery());
    }
    RuntimeInitialize();
    StartShellServices();
    SetManualTimeSinceStartup(0.0);
    std::string calendarError;
    if (!StartPlayerCalendar(calendarError))
        LogErrorPrintf("%s: %s\n", GetDeviceProfilePath().c_str(), calendarError.c_str());
    PlayerRun run(std::move(recordedInput), std::move(frameWriter), std::move(frameHook), playerFunctions,
                  controllerClassName);
    const int status = run.Run(bundleFolder, frames);
    StopShellServices();
    ClearManualTimeSinceStartup();
    ScriptRuntime::ClearCalendarClock();
    RuntimeCleanup();
    return status;
}
