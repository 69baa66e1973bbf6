#include "Classes/PlayerRun.h"

#include "Classes/Ruvov/HardwareStatistics.h"
#include "Classes/Ruvov/PluginMessageQueue.h"
#include "Classes/Ruvov/URLConnection.h"
#include "Classes/Ruvov/WWWConnection.h"
#include "Platform/Application/ManualTimeSinceStartup.h"
#include "Platform/Application/PlayerPrefs.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/PersistentManager/PathNamePersistentManager.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "Runtime/ScriptBindings/Core/EngineCoreBindingServices.h"
#include "Runtime/ScriptBindings/Network/NetworkBindings.h"
#include "Runtime/Scripting/ScriptingRuntime.h"
#include "Runtime/Settings/BuildSettings.h"
#include "Runtime/Settings/PlayerSettings.h"
#include "ScriptAPI/Core/EngineImage.h"

#include <algorithm>
#include <exception>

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
    hooks.beforeScriptingRuntime = [] { SetInternalCallRegistration(&RegisterAllInternalCalls); };
    hooks.afterScriptingRuntime = [] {
        DivivUvozev::RegisterEngineImage();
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

int RunFrames(int frames)
{
    int ran = 0;
    bool failed = false;
    while ((frames < 0 || ran < frames) && !failed)
    {
        PumpURLConnections();
        AdvanceManualTimeSinceStartup(1.0 / GetPacedFrameRate(GetTargetFrameRate()));
        failed = !RunOneFrame();
        ++ran;
        if (QuitRequested())
            break;
    }
    LogPrintf("player: %d frames\n", ran);
    return failed ? 1 : 0;
}

int StartAndRun(const std::string& bundleFolder, const std::string& dataFolder, int frames)
{
    if (!PlayerInitEngineNoGraphics(dataFolder, bundleFolder) || !PlayerInitEngineGraphics())
        return 1;
    PlayerLoadFirstLevel();
    return RunFrames(frames);
}
} // namespace

int GetPacedFrameRate(int targetFrameRate)
{
    return targetFrameRate <= 0 ? 30 : std::min(targetFrameRate, 60);
}

int RunPlayerEngine(const std::string& bundleFolder, const std::string& dataFolder, int frames)
{
    RuntimeInitialize();
    InstallShellServices();
    SetManualTimeSinceStartup(0.0);
    const int status = StartAndRun(bundleFolder, dataFolder, frames);
    if (IsEngineInitialized())
        PlayerCleanup(true, true);
    else
        CleanupPersistentManager();
    ClearManualTimeSinceStartup();
    RuntimeCleanup();
    return status;
}
