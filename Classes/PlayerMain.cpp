#include "Classes/PlayerMain.h"

#include "Classes/FrameWriter.h"

#include "Classes/AppShell.h"
#include "Classes/CVTextureCache.h"
#include "Classes/PlayerOptions.h"
#include "Classes/PlayerRun.h"
#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/DeviceProfile.h"
#include "Platform/Application/PlatformServices.h"
#include "Platform/AudioKit/HostAudioDrivers.h"
#include "Platform/Metal/MetalDevice.h"
#include "Platform/Metal/MetalObject.h"
#include "Platform/Metal/MetalStandIn.h"
#include "Runtime/Base/CommandLine.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Base/StandardFolders.h"
#include "Runtime/Base/Thread.h"

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <list>
#include <system_error>

namespace
{
constexpr const char* kPlayerVersion = "0.1";

FILE* gLogFile = nullptr;

// Copies every console text into the log file and lets it go on.
int CopyToLogFile(int, const char* format, va_list args)
{
    if (gLogFile)
    {
        WriteConsoleText(gLogFile, format, args);
        std::fflush(gLogFile);
    }
    return 1;
}

bool OpenLogFile(const std::string& path)
{
    gLogFile = std::fopen(path.c_str(), "w");
    if (!gLogFile)
        return false;
    SetConsoleOutputHook(CopyToLogFile);
    return true;
}

void CloseLogFile()
{
    if (!gLogFile)
        return;
    SetConsoleOutputHook(nullptr);
    std::fclose(gLogFile);
    gLogFile = nullptr;
}

bool UseDataFolder(const std::string& folder)
{
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(folder, error);
    if (error || !std::filesystem::is_directory(absolute, error))
    {
        LogErrorPrintf("player: --data: no folder at '%s'\n", folder.c_str());
        return false;
    }
    std::string bundle = absolute.lexically_normal().string();
    if (bundle.size() > 1 && bundle.back() == '/')
        bundle.pop_back();
    SetApplicationBundlePath(bundle);
    return true;
}

// The host's one audio driver becomes a WAV writer; without the option the
// host has no driver and the audio runs on the no-sound output.
bool UseAudioFile(const std::string& path)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
    {
        LogErrorPrintf("player: --write-audio: cannot write '%s'\n", path.c_str());
        return false;
    }
    std::fclose(file);
    AudioKit::HostAudioDriver driver;
    driver.wavPath = path;
    driver.speakerMode = GetDeviceProfile().audioSpeakerMode;
    driver.capabilities = GetDeviceProfile().audioCapabilities;
    AudioKit::SetHostAudioDrivers({driver});
    return true;
}

// The stand-in is switched on before the shell probes for Metal; it stays
// off when it cannot make its device here.
bool UseMetalStandIn()
{
    SetMetalStandInEnabled(true);
    MTLDevice* device = MTLCreateSystemDefaultDevice();
    if (device)
    {
        MetalRelease(device);
        return true;
    }
    SetMetalStandInEnabled(false);
    return false;
}

void PrintFolders()
{
    LogPrintf("player %s\n", kPlayerVersion);
    LogPrintf("bundle: %s\n", GetApplicationBundlePath().c_str());
    LogPrintf("data: %s\n", GetAppDataPath().c_str());
    LogPrintf("streaming assets: %s\n", GetStreamingAssetsPath().c_str());
    LogPrintf("documents: %s\n", GetUserDocumentsPath().c_str());
    LogPrintf("caches: %s\n", GetUserCachesPath().c_str());
    LogPrintf("preferences: %s\n", GetUserPreferencesPath().c_str());
}

int Start(const PlayerOptions& options, PlayerFrameHook frameHook, const AppShellPlayerFunctions& playerFunctions,
          const char* controllerClassName)
{
    if (!options.dataFolder.empty() && !UseDataFolder(options.dataFolder))
        return 1;
    if (!options.logFile.empty() && !OpenLogFile(options.logFile))
    {
        LogErrorPrintf("player: --log: cannot write '%s'\n", options.logFile.c_str());
        return 1;
    }
    if (options.writeAudioFile.empty())
        AudioKit::SetHostAudioDrivers({});
    else if (!UseAudioFile(options.writeAudioFile))
        return 1;
    if (options.metal && !UseMetalStandIn())
    {
        LogErrorPrintf("player: --metal: no Metal device\n");
        AudioKit::SetHostAudioDrivers({});
        CloseLogFile();
        return 1;
    }
    PrintFolders();
    SetFramesWrittenEvery(options.writeFramesEvery);
    const int status =
        RunPlayerEngine(GetApplicationBundlePath(), options.frames, options.touchesFile, options.writeFramesFolder,
                        std::move(frameHook), playerFunctions, controllerClassName);
    SetFramesWrittenEvery(1);
    SetMetalStandInEnabled(false);
    // The outermost pool: what the last frame and shutdown autoreleased.
    DrainMetalAutoreleasePool();
    AudioKit::SetHostAudioDrivers({});
    CloseLogFile();
    return status;
}

// A command line RunPlayer was given as texts. The engine's command line
// keeps pointers into it for the process (SetupCommandLine), so every one
// is kept until exit; the list keeps earlier runs' texts in place.
struct KeptCommandLine
{
    std::vector<std::string> texts;
    std::vector<const char*> pointers;
};

std::list<KeptCommandLine>& KeptCommandLines()
{
    static std::list<KeptCommandLine> kept;
    return kept;
}
} // namespace

int RunPlayer(int argc, const char* const* argv, PlayerFrameHook frameHook,
              const AppShellPlayerFunctions& playerFunctions, const char* controllerClassName)
{
    AppShellInitPlatform();
    RuvovSetCVTextureCacheSupported(true);
    if (AppShellParseCommandLine(argc, argv) != 1)
        return -1;
    // A write to a closed socket fails with an error instead of ending the process.
    std::signal(SIGPIPE, SIG_IGN);

    PlayerOptions options;
    std::string error;
    if (!ParsePlayerOptions(argc, argv, options, error))
    {
        LogErrorPrintf("player: %s\nTry 'player --help'.\n", error.c_str());
        return 2;
    }
    if (options.help)
    {
        LogPrintf("%s", PlayerUsage().c_str());
        return 0;
    }
    const int status = Start(options, std::move(frameHook), playerFunctions, controllerClassName);
    StopPlatformServices();
    return status;
}

int RunPlayer(const std::vector<std::string>& arguments, PlayerFrameHook frameHook,
              const AppShellPlayerFunctions& playerFunctions, const char* controllerClassName)
{
    KeptCommandLine& kept = KeptCommandLines().emplace_back();
    kept.texts = arguments;
    for (const std::string& text : kept.texts)
        kept.pointers.push_back(text.c_str());
    return RunPlayer(int(kept.pointers.size()), kept.pointers.data(), std::move(frameHook), playerFunctions,
                     controllerClassName);
}
