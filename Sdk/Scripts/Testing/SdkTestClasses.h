#pragma once
// Test singletons of the image "SdkScriptsTests.dll": Lone is a plain
// ZoltSingleton; Other is a second type, so the statics are seen per type.
#include <string>
#include <vector>

#include "ScriptAPI/Core/Assets.h"
#include "Sdk/Scripts/AppLifeCycleResumeState.h"
#include "Sdk/Scripts/IZoltService.h"
#include "Sdk/Scripts/IZoltServiceManager.h"
#include "Sdk/Scripts/ZoltSingleton.h"

namespace SdkTests
{
class Lone : public Brenvik::Plugins::ZOLT::ZoltSingleton<Lone>
{
public:
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Lone>& b);
};

class Other : public Brenvik::Plugins::ZOLT::ZoltSingleton<Other>
{
public:
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Other>& b);
};

// What the services and the listener below heard, in order; tests clear it.
std::vector<std::string>& Heard();

// A service that notes "started <name>" when the native SDK has started, or
// raises instead when throws is set.
class RecordingService : public System::Object, public Brenvik::Plugins::ZOLT::IZoltService
{
public:
    std::string name;
    bool throws = false;
    void zoltStartedEvent() override;
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<RecordingService>& b);
};

// Notes "resume <state>" for each resume event it hears. It may keep a
// service manager (the one whose event it hears, closing a cycle); alive
// counts the listeners not yet freed.
class ResumeListener : public System::Object
{
public:
    ResumeListener() { ++alive; }
    ~ResumeListener() override { --alive; }
    static inline int alive = 0;
    Brenvik::Plugins::ZOLT::InterfaceRef<Brenvik::Plugins::ZOLT::IZoltServiceManager> manager;
    void OnResume(Brenvik::Plugins::ZOLT::AppLifeCycleResumeState state);
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ResumeListener>& b);
};

// Notes "ready <text>" when the start-up listener's object hears "OnZOLTReady".
class ReadyProbe : public DivivUvozev::MonoBehaviour
{
public:
    void OnZOLTReady(Ref<System::String> text);
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ReadyProbe>& b);
};

// Notes "<name>", "<name> <text>" and so on for each event it is bound to;
// Fail raises instead. It may keep one object (the service whose event it
// hears, closing a cycle); alive counts the probes not yet freed.
class EventProbe : public System::Object
{
public:
    EventProbe() { ++alive; }
    ~EventProbe() override { --alive; }
    static inline int alive = 0;
    std::string name;
    Ref<System::Object> kept;
    void OnNotice();
    void OnText(Ref<System::String> text);
    void OnTwoTexts(Ref<System::String> first, Ref<System::String> second);
    void OnBool(bool value);
    void OnClip(Ref<DivivUvozev::AudioClip> clip);
    void OnImage(Ref<System::String> videoId, Ref<System::String> srcPath, bool success);
    static void StaticText(Ref<System::String> text);
    static void Fail(Ref<System::String> text);
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<EventProbe>& b);
};

// Once per process.
void RegisterSdkTestImage();
} // namespace SdkTests
