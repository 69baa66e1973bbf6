#include "Sdk/Scripts/Testing/SdkPlayerTest.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "Platform/Application/ApplicationFolders.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "Runtime/Base/StandardFolders.h"
#include "Runtime/Core/Objects/ObjectTypes.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/ScriptBindings/Player/PlayerScriptingHooks.h"
#include "Sdk/Scripts/SdkScriptsImage.h"
#include "Sdk/Scripts/Testing/SdkTestClasses.h"

namespace
{
char* NativeCopy(const std::string& text)
{
    if (text.empty())
        return nullptr;
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

char* FakeBundleVersion()
{
    ++ZoltNativeFake().bundleVersionAsked;
    return NativeCopy(ZoltNativeFake().bundleVersion);
}
char* FakeBundleIdentifier() { return NativeCopy(ZoltNativeFake().bundleIdentifier); }
char* FakeCacheDir() { return NativeCopy(ZoltNativeFake().cacheDir); }
int32_t FakeUnzip(const char* archive, const char* destination)
{
    const std::string path = archive ? archive : "";
    ZoltNativeFake().unzips.push_back({path, destination ? destination : "", std::filesystem::exists(path)});
    return 1;
}
void FakeNativeLog(const char* line) { ZoltNativeFake().nativeLog.push_back(line ? line : "(null)"); }

template <class F>
void RegisterFake(const char* name, F* function)
{
    ScriptRuntime::RegisterInternalCall(name, reinterpret_cast<ScriptRuntime::AnyFunction>(function), &typeid(F*));
}
} // namespace

FakeZoltNative& ZoltNativeFake()
{
    static FakeZoltNative fake;
    return fake;
}

void SdkPlayerTest::SetUp()
{
    SetApplicationHomePath(m_Home.Path());
    SetApplicationBundlePath(m_Bundle.Path());
    InstallPlayerScriptingHooks(&Brenvik::Plugins::ZOLT::RegisterSdkScriptsImage);
    ASSERT_TRUE(WriteTestBundle(m_Bundle.Path()));
    ASSERT_TRUE(m_Player.BootBundle(m_Bundle.Path()));
    SdkTests::RegisterSdkTestImage();
    MonoManager& mono = GetMonoManager();
    mono.GetAssemblyNames() = {"DivivUvozev.dll", "Brenvik.Plugins.ZOLT.dll", "SdkScriptsTests.dll"};
    mono.AwakeFromLoad(kDefaultAwakeFromLoad);
    RegisterFake("zoltUtilsGetBundleVersion", &FakeBundleVersion);
    RegisterFake("zoltUtilsGetBundleIdentifier", &FakeBundleIdentifier);
    RegisterFake("zoltUtilsGetCacheDir", &FakeCacheDir);
    RegisterFake("zoltUtilsNativeLog", &FakeNativeLog);
    RegisterFake("zoltRuvovUnzip", &FakeUnzip);
    ZoltNativeFake() = {};
    Brenvik::Plugins::ZOLT::ResetSdkScriptsStatics();
    std::filesystem::create_directories(StreamingAssets());
    m_Log = std::make_unique<LogCapture>();
}

void SdkPlayerTest::TearDown()
{
    m_Log.reset();
    m_Player.Shutdown();
    Brenvik::Plugins::ZOLT::ResetSdkScriptsStatics();
}

std::string SdkPlayerTest::StreamingAssets() const { return GetStreamingAssetsPath(); }

void SdkPlayerTest::WriteStreamingAsset(const std::string& relativePath, const std::string& contents) const
{
    const std::filesystem::path path = StreamingAssets() + "/" + relativePath;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << contents;
}

std::string LoggedMessage(const std::string& print)
{
    // Script messages go on with their stack trace, engine ones with the
    // console's " \n(Filename: ...".
    const size_t tail = print.find('\n');
    if (tail == std::string::npos)
        return print;
    const bool consoleTail = tail > 0 && print[tail - 1] == ' ' && print.compare(tail + 1, 10, "(Filename:") == 0;
    return print.substr(0, consoleTail ? tail - 1 : tail);
}

std::vector<std::string> SdkPlayerTest::Messages() const
{
    std::vector<std::string> messages;
    for (const std::string& line : m_Log->Lines())
        messages.push_back(LoggedMessage(line));
    return messages;
}

void SdkPlayerTest::ClearLog()
{
    m_Log.reset();  // one capture at a time: the old one unhooks before the new one hooks
    m_Log = std::make_unique<LogCapture>();
}
