// A passed level's report as the classroom sends it at a level end: the
// catalogue through the kit's helper, the SDK wrapper and the analytics
// facade down to the recording native entry, beside calling that entry
// directly with the same two events. Both sides record the same way.
#include <benchmark/benchmark.h>

#include "Game/GameImage.h"
#include "Game/Services/FlurryWrapper.h"
#include "Game/Services/Testing/ServicesPlayerTest.h"
#include "Game/Services/ZOLTWrapper.h"
#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Objects/ObjectTypes.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Player/Testing/TestPlayer.h"
#include "Runtime/ScriptBindings/Player/PlayerScriptingHooks.h"
#include "Sdk/Scripts/Testing/SdkPlayerTest.h"

namespace
{
// The recorded calls are dropped now and then so that both sides grow the
// same small record.
constexpr size_t kCallsHeld = 1024;

// The booted player on the services bundle, the SDK wrapper set up.
class AnalyticsScene
{
public:
    AnalyticsScene()
    {
        SetApplicationHomePath(m_Home.Path());
        m_PreviousBundlePath = GetApplicationBundlePath();
        SetApplicationBundlePath(m_Bundle.Path());
        InstallPlayerScriptingHooks(&RegisterGameImages);
        std::string output;
        if (!WriteServicesBundle(m_Content.Path(), m_Bundle.Path(), R"({"objects": []})", output))
            return;
        if (!m_Player.BootBundle(m_Bundle.Path()))
            return;
        MonoManager& mono = GetMonoManager();
        mono.GetAssemblyNames() = {"DivivUvozev.dll", "Brenvik.Plugins.ZOLT.dll", "Game.dll"};
        mono.AwakeFromLoad(kDefaultAwakeFromLoad);
        ResetGameStatics();
        InstallZoltNativeFakes();
        ZOLTWrapper::Instance()->Init();
        m_Booted = true;
    }
    ~AnalyticsScene()
    {
        m_Player.Shutdown();
        ResetGameStatics();
        SetApplicationBundlePath(m_PreviousBundlePath);
    }
    bool Booted() const { return m_Booted; }

private:
    LogCapture m_Quiet{0, 64};  // a long run keeps no more than 64 lines
    TempFolder m_Home;
    TempFolder m_Content;
    TempFolder m_Bundle;
    TestPlayer m_Player;
    std::string m_PreviousBundlePath;
    bool m_Booted = false;
};

void DropRecordedCalls()
{
    if (ZoltNativeFake().calls.size() >= kCallsHeld)
        ZoltNativeFake().calls.clear();
}

void BM_FlurryLevelEnd(benchmark::State& state)
{
    AnalyticsScene scene;
    if (!scene.Booted())
    {
        state.SkipWithError("the test player did not boot");
        return;
    }
    const Ref<System::String> grade = System::String::New("A");
    for (auto _ : state)
    {
        FlurryWrapper::LevelEnd(12, true, grade);
        DropRecordedCalls();
    }
}

void BM_NativeAnalyticsEntryDirect(benchmark::State& state)
{
    AnalyticsScene scene;
    ScriptRuntime::AnyFunction entry = nullptr;
    using LogEvent = void (*)(const char*, const char*, int32_t);
    if (!scene.Booted() || !ScriptRuntime::ResolveInternalCall("zoltAnalyticsLogEvent", typeid(LogEvent), entry).empty())
    {
        state.SkipWithError("the native analytics entry is not there");
        return;
    }
    const auto logEvent = reinterpret_cast<LogEvent>(entry);
    for (auto _ : state)
    {
        logEvent("Level_General", R"({"Level_End_Win" : "12"})", 0);
        logEvent("Levels_End_Status_Part_2", R"({"12" : "Level_Pass_A"})", 0);
        DropRecordedCalls();
    }
}

BENCHMARK(BM_FlurryLevelEnd);
BENCHMARK(BM_NativeAnalyticsEntryDirect);
} // namespace
