#include "Classes/PlayerRun.h"

#include "Classes/Ruvov/HardwareStatistics.h"
#include "Classes/Ruvov/PluginMessageQueue.h"
#include "Classes/Ruvov/URLConnection.h"
#include "Classes/Ruvov/WWWConnection.h"
#include "Classes/TouchMouseEmulation.h"
#include "Platform/Application/ManualTimeSinceStartup.h"
#include "Platform/Application/PlayerPrefs.h"
#include "Platform/Application/RecordedInputPlayback.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/Graphics/Screen/ScreenManager.h"
#include "Runtime/Input/InputEventQueue.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/PersistentManager/PathNamePersistentManager.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "Runtime/ScriptBindings/Core/EngineCoreBindingServices.h"
#include "Runtime/ScriptBindings/Network/NetworkBindings.h"
#include "Runtime/ScriptBindings/UI/UIBindings.h"
#include "Runtime/Scripting/ScriptingRuntime.h"
#include "Runtime/Settings/BuildSettings.h"
#include "Runtime/Settings/PlayerSettings.h"
#include "ScriptAPI/Core/EngineImage.h"
#include "ScriptAPI/UI/Base/UIImage.h"
#include "ScriptAPI/UI/Core/UICoreClasses.h"
#include "ScriptAPI/UI/UIInternalCalls.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <memory>

namespace
{
WWW* gHardwareReport = nullptr;

void SendReport()
{
    HardwareStatisticsSources sources;
    if (PlayerSettings* settings = TryGetPlayerSettings())
    {
        sources.enableHWStatistics = settings->enableHWStatistics;
        sources.bundleIdentifier = settings->iPhoneBundleIdentifier;
    }
    if (BuildSettings* build = TryGetBuildSettings())
        sources.buildVersion = build->m_Version;
    SendHardwareStatistics(gHardwareReport, sources);
}

void InstallShellServices()
{
    PlayerStartupHooks& hooks = GetPlayerStartupHooks();
    hooks.beforeScriptingRuntime = [] {
        SetInternalCallRegistration([] {
            RegisterAllInternalCalls();
            RegisterUIInternalCalls();
        });
    };
    hooks.afterScriptingRuntime = [] {
        DivivUvozev::RegisterEngineImage();
        DivivUvozev::RegisterUIClasses();
        DivivUvozev::UI::RegisterUIBaseClasses();
        DivivUvozev::UI::RegisterUICoreClasses();
        InstallEngineCoreBindingServices();
    };
    hooks.afterGraphics = &SendReport;
    hooks.atPlayerCleanup = [] {
        PlayerPrefs::Sync();
        ReleaseHardwareStatistics(gHardwareReport);
    };
    GetPlayerFrameServices().deliverPluginMessages = [] { DeliverQueuedMessages(GetPluginMessageQueue()); };
    GetPlayerFrameServices().releaseFinalizedDownloads = &ProcessPendingWWWReleases;
    InstallWWWConnection();
}

bool QuitRequested()
{
    auto* input = static_cast<InputManager*>(GetGameManagerIfExists(ManagerContext::kInputManager));
    return input && input->GetQuitRequested();
}

// False when an exception escaped the frame (logged).
bool RunOneFrame()
{
    try
    {
        PlayerLoop(false, IsGfxDeviceCreated(), nullptr);
        return true;
    }
    catch (const std::exception& error)
    {
        ErrorString(Format("An exception escaped the frame: %s", error.what()));
    }
    catch (...)
    {
        ErrorString("An exception escaped the frame");
    }
    return false;
}

// A recorded input file played before each frame's input step: the view is
// the screen, one point a pixel.
class RecordedInputDriver
{
public:
    explicit RecordedInputDriver(std::vector<RecordedInputEvent> events) : m_Events(std::move(events)) {}

    void BeforeFrame(uint32_t frame)
    {
        ScreenManager* screen = GetScreenManagerPtr();
        const float width = screen ? static_cast<float>(std::max(1, screen->GetWidth())) : 1.0f;
        const float height = screen ? static_cast<float>(std::max(1, screen->GetHeight())) : 1.0f;
        if (!m_Playback)
        {
            RecordedInputView view{width, height, width, height, 1.0 / GetPacedFrameRate(GetTargetFrameRate())};
            m_Playback = std::make_unique<RecordedInputPlayback>(std::move(m_Events), view);
        }
        m_Playback->PlayFrame(frame, GetTouchTable());
        if (auto* input = static_cast<InputManager*>(GetGameManagerIfExists(ManagerContext::kInputManager)))
            m_Mouse.EmulateFrame(GetTouchTable(), *input, GetInputEventQueue(), height);
    }

private:
    std::vector<RecordedInputEvent> m_Events;
    std::unique_ptr<RecordedInputPlayback> m_Playback;
    TouchMouseEmulation m_Mouse;
};

int RunFrames(int frames, RecordedInputDriver* recordedInput)
{
    int ran = 0;
    bool failed = false;
    while ((frames < 0 || ran < frames) && !failed)
    {
        PumpURLConnections();
        AdvanceManualTimeSinceStartup(1.0 / GetPacedFrameRate(GetTargetFrameRate()));
        if (recordedInput)
            recordedInput->BeforeFrame(static_cast<uint32_t>(ran));
        failed = !RunOneFrame();
        ++ran;
        if (QuitRequested())
            break;
    }
    LogPrintf("player: %d frames\n", ran);
    return failed ? 1 : 0;
}

int StartAndRun(const std::string& bundleFolder, const std::string& dataFolder, int frames,
                RecordedInputDriver* recordedInput)
{
    if (!PlayerInitEngineNoGraphics(dataFolder, bundleFolder) || !PlayerInitEngineGraphics())
        return 1;
    PlayerLoadFirstLevel();
    return RunFrames(frames, recordedInput);
}
} // namespace

int GetPacedFrameRate(int targetFrameRate)
{
    return targetFrameRate <= 0 ? 30 : std::min(targetFrameRate, 60);
}

int RunPlayerEngine(const std::string& bundleFolder, const std::string& dataFolder, int frames,
                    const std::string& touchesFile)
{
    std::unique_ptr<RecordedInputDriver> recordedInput;
    if (!touchesFile.empty())
    {
        std::vector<RecordedInputEvent> events;
        RecordedInputError error;
        if (!ReadRecordedInputFile(touchesFile, events, error))
        {
            std::fprintf(stderr, "player: --touches %s\n", DescribeRecordedInputError(touchesFile, error).c_str());
            return 1;
        }
        recordedInput = std::make_unique<RecordedInputDriver>(std::move(events));
    }
    RuntimeInitialize();
    InstallShellServices();
    SetManualTimeSinceStartup(0.0);
    const int status = StartAndRun(bundleFolder, dataFolder, frames, recordedInput.get());
    if (IsEngineInitialized())
        PlayerCleanup(true, true);
    else
        CleanupPersistentManager();
    ClearManualTimeSinceStartup();
    RuntimeCleanup();
    return status;
}
