#pragma once
// Starting and stopping the engine: RuntimeInitialize from main, the two
// start-up phases (without and with graphics), the first level, then frames,
// and at the end PlayerCleanup and RuntimeCleanup. The managers each phase
// makes are the rows of EngineManagers.h. Start-up failures are printed to
// the console and answered false. Main thread only.
#include <string>

// What modules above the engine add at their points of start-up and shutdown
// (the script-facing API, the shell's services), and what the shell hears of
// the engine's settings; a null entry is skipped.
class ScreenManager;
struct ShellEngineServices;

struct PlayerStartupHooks
{
    ScreenManager* (*makeScreenManager)() = nullptr; // the shell's own; null: the engine's base one
    void (*registerClasses)() = nullptr;        // before the class table is closed
    void (*beforeScriptingRuntime)() = nullptr; // e.g. the internal-call registration
    void (*afterScriptingRuntime)() = nullptr;  // script images, binding services
    void (*atScriptingStop)() = nullptr;        // the script images' statics emptied, the world gone
    void (*registerGameImages)() = nullptr;     // the images above the engine's, after its own
    void (*afterGraphics)() = nullptr;          // the shell's hardware report
    void (*atPlayerCleanup)() = nullptr;        // preferences to disk, the report's download released
    void (*targetFrameRateChanged)(int rate) = nullptr; // the shell's display link follows the rate
    // The shell's entries for the engine's modules (ShellEngineServices.h),
    // installed when the engine starts and emptied when it stops; owned by
    // the shell, which withdraws it when its services stop.
    const ShellEngineServices* shellServices = nullptr;
};
PlayerStartupHooks& GetPlayerStartupHooks();

void RuntimeInitialize();
void RuntimeCleanup();

bool PlayerInitEngineNoGraphics(const std::string& dataFolder, const std::string& applicationFolder);
bool PlayerInitEngineGraphics();
void PlayerLoadFirstLevel();
// False when a script cancelled the quit; the engine then runs on, unpaused.
bool PlayerCleanup(bool cleanupEngine, bool force);

void InitializeEngine();
// The script runtime with the hooks' bindings and images around it; part of
// InitializeEngine, and what a tool that writes script data runs alone.
void StartPlayerScripting();
// The engine's stop of the script side: what the script images' statics hold
// goes with the run that made it.
void StopPlayerScripting();
// Once; later calls do nothing.
void InitializeEngineGraphics();
void CleanupEngine();
void DestroyWorld();

bool IsEngineInitialized();
const std::string& GetPlayerDataFolder();

int GetTargetFrameRate();
// Stores the rate and tells the shell (PlayerStartupHooks::targetFrameRateChanged).
void SetTargetFrameRate(int rate);

constexpr int kRuntimePlatformIPhonePlayer = 8;
constexpr int kDeviceTypeHandheld = 1;
// The platform scripts see (Application.platform): the phone's, unless a
// test reports another one to reach code written for other platforms.
int GetRuntimePlatform();
// Test-only: the platform code GetRuntimePlatform reports from now on.
void SetReportedRuntimePlatform(int platform);
