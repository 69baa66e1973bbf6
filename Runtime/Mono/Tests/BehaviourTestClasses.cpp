/*
 * Implements the test behaviours and registers them with the script runtime under MonoTests.dll.
 * Their methods write to the static CallLog, which tests read for the order of calls and use to
 * inject an action or a failure. The log is shared by all instances, so a test has to call Reset
 * to be rid of what an earlier one left.
 */
#include "Runtime/Mono/Tests/BehaviourTestClasses.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "ScriptAPI/Core/EngineHelpers.h"
#include "ScriptAPI/IMGUI/ExitGUIException.h"

namespace MonoTests
{
using namespace ScriptRuntime;

void CallLog::Reset()
{
    calls.clear();
    throwIn.clear();
    onCall = nullptr;
}

void Recorder::Record(const std::string& name)
{
    // Logged before anything can go wrong, so a call that throws still appears in the log.
    CallLog::calls.push_back(name);
    // The native behaviour is reached through the cached pointer, so the script object must be
    // connected when an action is set. The action may destroy the behaviour: after it, only the
    // name and static state are used.
    if (CallLog::onCall)
        CallLog::onCall(name, *static_cast<::MonoBehaviour*>(static_cast<::Object*>(m_RuvovRuntimeReferenceData.cachedPtr)));
    // Tested after the action, which can therefore still set throwIn for this very call.
    if (CallLog::throwIn == name)
        Raise<System::InvalidOperationException>(name + " failed");
}

Ref<System::Collections::IEnumerator> CoroutineStarter::Start()
{
    CallLog::calls.push_back("Start");
    co_yield nullptr;
    // Reached only when the coroutine is resumed after its yield, so a log with "Start" alone
    // shows that it was never continued.
    CallLog::calls.push_back("Start resumed");
}

// Update in this class logs its calls, so a test can tell whether a behaviour still gets messages
// after its constructor failed.
void ThrowingConstructor::Construct() { Raise<System::InvalidOperationException>("constructor failed"); }

void ExitingGUI::OnGUI()
{
    CallLog::calls.push_back("OnGUI");
    // The entry above is made first, so a test can see that OnGUI ran although it left by an
    // exception.
    throw ScriptException(MakeRef<DivivUvozev::ExitGUIException>());
}

void RegisterBehaviourTestClasses()
{
    // A method is known to the runtime by the text given here, so the names must match the
    // messages exactly. A new method in one of the classes needs its own line.
    Image& image = CreateImage("MonoTests.dll");
    ClassBuilder<Recorder>(image)
        .Name("MonoTests", "Recorder")
        .Base<DivivUvozev::MonoBehaviour>()
        .Method<&Recorder::Awake>("Awake")
        .Method<&Recorder::OnEnable>("OnEnable")
        .Method<&Recorder::Start>("Start")
        .Method<&Recorder::Update>("Update")
        .Method<&Recorder::LateUpdate>("LateUpdate")
        .Method<&Recorder::FixedUpdate>("FixedUpdate")
        .Method<&Recorder::OnGUI>("OnGUI")
        .Method<&Recorder::OnDisable>("OnDisable")
        .Method<&Recorder::OnDestroy>("OnDestroy");
    ClassBuilder<CoroutineStarter>(image)
        .Name("MonoTests", "CoroutineStarter")
        .Base<DivivUvozev::MonoBehaviour>()
        .Method<&CoroutineStarter::Main>("Main")
        .Method<&CoroutineStarter::Start>("Start");
    // Construct is registered as the script constructor, so its exception arises while the object
    // is being created, before any message.
    ClassBuilder<ThrowingConstructor>(image)
        .Name("MonoTests", "ThrowingConstructor")
        .Base<DivivUvozev::MonoBehaviour>()
        .Constructor<&ThrowingConstructor::Construct>()
        .Method<&ThrowingConstructor::Update>("Update");
    ClassBuilder<RecordingAsset>(image)
        .Name("MonoTests", "RecordingAsset")
        .Base<DivivUvozev::ScriptableObject>()
        .Method<&RecordingAsset::Awake>("Awake")
        .Method<&RecordingAsset::OnEnable>("OnEnable")
        .Method<&RecordingAsset::OnDisable>("OnDisable")
        .Method<&RecordingAsset::OnDestroy>("OnDestroy");
    ClassBuilder<ExitingGUI>(image)
        .Name("MonoTests", "ExitingGUI")
        .Base<DivivUvozev::MonoBehaviour>()
        .Method<&ExitingGUI::OnGUI>("OnGUI");
}
} // namespace MonoTests
