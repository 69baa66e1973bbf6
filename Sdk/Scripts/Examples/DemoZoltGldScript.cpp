/*
 * Reads the level data's "Info" dictionary once on Awake and dumps it to the log. ReadInfo stops
 * at the first step that yields nothing, and Awake turns a script exception from any step into a
 * log entry.
 */
#include "Sdk/Scripts/Examples/DemoZoltGldScript.h"

#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/Debug.h"
#include "Sdk/Scripts/Examples/ExampleLog.h"
#include "Sdk/Scripts/ZOLTMgr.h"

using namespace Brenvik::Plugins::ZOLT;
using namespace Brenvik::Plugins::ZOLT::Examples;

void DemoZoltGldScript::Awake()
{
    // Catches script exceptions alone; other C++ exceptions pass through.
    try
    {
        ReadInfo();
    }
    catch (const ScriptRuntime::ScriptException& e)
    {
        DivivUvozev::Debug::LogException(e.GetException());
    }
}

void DemoZoltGldScript::ReadInfo()
{
    Ref<ZOLTMgr> manager = ZOLTMgr::Instance();
    if (!manager->Setup(nullptr, nullptr))
        return;
    _gldController = manager->GetGameLevelDataService();
    if (!_gldController)
    {
        ExampleLogError("GLD implementation is null.");
        return;
    }
    Ref<PropertyListDictionary> info = _gldController->GetData(System::String::New("Info"));
    // A property list whose root is an array instead of a dictionary ends here:
    // <array><string>level1</string></array> logs the null line and no entries.
    if (info == nullptr)
    {
        ExampleLogError("GLD plist is null.");
        return;
    }
    LogGldContents(info);
}

void DemoZoltGldScript::DescribeScriptClass(ScriptRuntime::ClassBuilder<DemoZoltGldScript>& b)
{
    b.Name("", "DemoZoltGldScript")
        .Base<DivivUvozev::MonoBehaviour>()
        .NativeMembers<&DemoZoltGldScript::_gldController>()
        .Method<&DemoZoltGldScript::Awake>("Awake");
}
