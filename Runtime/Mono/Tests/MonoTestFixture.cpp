#include "Runtime/Mono/Tests/MonoTestFixture.h"
#include <cstdio>
#include "Platform/ScriptRuntime/Runtime.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Scripting/ScriptingRuntime.h"
#include "Runtime/Mono/Tests/BehaviourTestClasses.h"
#include "Runtime/Mono/Tests/BridgeTestClasses.h"
#include "Runtime/Mono/Tests/CacheTestClasses.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "ScriptAPI/Core/EngineImage.h"

namespace MonoTests
{
using namespace ScriptRuntime;

void Calculator::LogError() { ErrorString("engine trouble"); }
void Calculator::LogScriptMessage() { LogWithMode("script says", kLogModeScriptLog); }

namespace
{
template <TraceMode Mode>
class TraceStandIn : public System::Object
{
public:
    static Ref<System::String> ExtractStackTrace()
    {
        if constexpr (Mode == TraceMode::ExtractThrows)
            Raise<System::InvalidOperationException>("no trace");
        if constexpr (Mode == TraceMode::ExtractEmpty)
            return System::String::New("");
        return System::String::New("Game.Hero:Update()\n");
    }
    static void SetProjectFolder(Ref<System::String>)
    {
        ++TraceCounters::setProjectFolderCalls;
        if constexpr (Mode == TraceMode::ProjectFolderThrows)
            Raise<System::InvalidOperationException>("no folder");
    }
    static Ref<System::String> PostprocessStacktrace(Ref<System::String> trace, bool)
    {
        ++TraceCounters::postprocessCalls;
        if constexpr (Mode == TraceMode::PostprocessThrows)
            Raise<System::InvalidOperationException>("no postprocess");
        return System::String::New("processed:" + trace->ToUTF8());
    }
    static void ExtractStringFromExceptionInternal(Ref<System::Object>, Ref<System::String>& message,
                                                   Ref<System::String>& stackTrace)
    {
        if constexpr (Mode == TraceMode::ExceptionHelperThrows)
            Raise<System::InvalidCastException>("helper failed");
        if constexpr (Mode != TraceMode::NullMessage)
            message = System::String::New("helper message");
        stackTrace = System::String::New("Game.Hero:Fail()\n");
    }
};

template <TraceMode Mode>
void RegisterTraceImage()
{
    Image& image = CreateImage(TraceImageName(Mode));
    using T = TraceStandIn<Mode>;
    ClassBuilder<T>(image)
        .Name("DivivUvozev", "StackTraceUtility")
        .template Method<&T::ExtractStackTrace>("ExtractStackTrace")
        .template Method<&T::SetProjectFolder>("SetProjectFolder")
        .template Method<&T::PostprocessStacktrace>("PostprocessStacktrace")
        .template Method<&T::ExtractStringFromExceptionInternal>("ExtractStringFromExceptionInternal");
}

class AudioReverbZoneScript : public DivivUvozev::Object {};
class TextAssetScript : public DivivUvozev::Object {};
} // namespace

const char* TraceImageName(TraceMode mode)
{
    static const char* names[] = {"Trace0.dll", "Trace1.dll", "Trace2.dll", "Trace3.dll", "Trace4.dll", "Trace5.dll"};
    return names[int(mode)];
}

void StartScripting()
{
    static bool started = [] {
        SetInternalCallRegistration(&RegisterAllInternalCalls);
        InitializeScriptingRuntime();
        DivivUvozev::RegisterEngineImage();
        Image& tests = CreateImage("MonoTests.dll");
        ClassBuilder<UserBehaviour>(tests).Name("MonoTests", "UserBehaviour").Base<DivivUvozev::MonoBehaviour>();
        ClassBuilder<UserAsset>(tests).Name("MonoTests", "UserAsset").Base<DivivUvozev::ScriptableObject>();
        ClassBuilder<Light>(tests).Name("MonoTests", "Light").Base<DivivUvozev::MonoBehaviour>();
        ClassBuilder<Plain>(tests).Name("MonoTests", "Plain");
        ClassBuilder<AudioReverbZoneScript>(tests).Name("DivivUvozev.Audio", "AudioReverbZone").Base<DivivUvozev::Object>();
        ClassBuilder<TextAssetScript>(tests).Name("DivivUvozev", "TextAsset").Base<DivivUvozev::Object>();
        ClassBuilder<Calculator>(tests)
            .Name("MonoTests", "Calculator")
            .Method<&Calculator::Add>("Add")
            .Method<&Calculator::Truth>("Truth")
            .Method<&Calculator::Fail>("Fail")
            .Method<&Calculator::Never>("Never")
            .Method<&Calculator::OnlyInBase>("OnlyInBase")
            .Method<&Calculator::Shared>("Shared")
            .Method<&Calculator::LogError>("LogError")
            .Method<&Calculator::LogScriptMessage>("LogScriptMessage");
        ClassBuilder<ScientificCalculator>(tests)
            .Name("MonoTests", "ScientificCalculator")
            .Base<Calculator>()
            .Method<&ScientificCalculator::Shared>("Shared")
            .Method<&ScientificCalculator::Square>("Square");
        RegisterCacheTestClasses();
        RegisterBehaviourTestClasses();
        RegisterBridgeTestClasses();
        RegisterTraceImage<TraceMode::ExtractThrows>();
        RegisterTraceImage<TraceMode::ExtractEmpty>();
        RegisterTraceImage<TraceMode::PostprocessThrows>();
        RegisterTraceImage<TraceMode::ExceptionHelperThrows>();
        RegisterTraceImage<TraceMode::NullMessage>();
        RegisterTraceImage<TraceMode::ProjectFolderThrows>();
        return true;
    }();
    (void)started;
}

MonoManager* MakeMonoManager(const std::vector<std::string>& assemblies)
{
    StartScripting();
    auto* manager = static_cast<MonoManager*>(Object::Produce(MonoManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    manager->GetAssemblyNames() = assemblies;
    manager->AwakeFromLoad(kDefaultAwakeFromLoad);
    return manager;
}
} // namespace MonoTests
