/*
 * Walks through an SDK start: subscribe, log the version, set up, configure the life cycle, log
 * the version again. The two event handlers each remove themselves on their first call, so later
 * events of the same kind are not logged by this object.
 */
#include "Sdk/Scripts/Examples/DemoZoltScript.h"

#include "Platform/ScriptRuntime/Registration.h"
#include "Sdk/Scripts/Examples/ExampleLog.h"
#include "Sdk/Scripts/ZOLTMgr.h"
#include "Sdk/Scripts/ZoltEventSystem.h"
#include "Sdk/Scripts/ZoltUtils.h"

using namespace Brenvik::Plugins::ZOLT;
using namespace Brenvik::Plugins::ZOLT::Examples;

namespace
{
void LogBundleVersion()
{
    Ref<System::String> version = ZoltUtils::bundleVersion();
    ExampleLog("Got bundle version = " + (version.Get() ? version->ToUTF8() : std::string("NULL")));
}
} // namespace

void DemoZoltScript::Start()
{
    Ref<System::Object> self(this);
    // Both subscriptions precede Setup, so a ready or resume event raised during it is not missed.
    ZoltEventSystem::InstanceOrRaise()->onZoltReady += ZoltNotice::New<&DemoZoltScript::onZoltReady>(self);
    ZoltEventSystem::InstanceOrRaise()->onResumeEvent += ZoltResumeNotice::New<&DemoZoltScript::onZoltResumeEvent>(self);
    LogBundleVersion();
    Ref<ZOLTMgr> manager = ZOLTMgr::Instance();
    // On failure the life-cycle manager stays empty and the second version line is not written.
    if (!manager->Setup(nullptr, nullptr))
        return;
    _appLifeCycleMgr = manager->GetAppLifecycleManager();
    _appLifeCycleMgr->SetConfigParams(300, 3600);
    LogBundleVersion();
}

void DemoZoltScript::onZoltReady()
{
    // The notice built here is a new object; it matches the one added in Start by having the same
    // target and method. With two ready events, "ZOLT Ready !!" is logged once.
    ZoltEventSystem::InstanceOrRaise()->onZoltReady -= ZoltNotice::New<&DemoZoltScript::onZoltReady>(Ref<System::Object>(this));
    ExampleLog("ZOLT Ready !!");
}

void DemoZoltScript::onZoltResumeEvent(AppLifeCycleResumeState state)
{
    ZoltEventSystem::InstanceOrRaise()->onResumeEvent -=
        ZoltResumeNotice::New<&DemoZoltScript::onZoltResumeEvent>(Ref<System::Object>(this));
    ExampleLog("ZOLT resumed with state: " + std::string(AppLifeCycleResumeStateName(state)));
}

void DemoZoltScript::DescribeScriptClass(ScriptRuntime::ClassBuilder<DemoZoltScript>& b)
{
    using D = DemoZoltScript;
    b.Name("", "DemoZoltScript")
        .Base<DivivUvozev::MonoBehaviour>()
        .NativeMembers<&D::_appLifeCycleMgr>()
        .Method<&D::Start>("Start")
        .Method<&D::onZoltReady>("onZoltReady")
        .Method<&D::onZoltResumeEvent>("onZoltResumeEvent");
}
