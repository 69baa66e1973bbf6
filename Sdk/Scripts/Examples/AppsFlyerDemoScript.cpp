/*
 * Sets up the SDK when the behaviour starts and, if that succeeds, sends one fixed purchase
 * through the AppsFlyer service.
 */
#include "Sdk/Scripts/Examples/AppsFlyerDemoScript.h"

#include "Platform/ScriptRuntime/Registration.h"
#include "Sdk/Scripts/ZOLTMgr.h"

void AppsFlyerDemoScript::Start()
{
    using Brenvik::Plugins::ZOLT::ZOLTMgr;
    Ref<ZOLTMgr> manager = ZOLTMgr::Instance();
    // When Setup answers false nothing is reported, and Start does not try again.
    if (manager->Setup(nullptr, nullptr))
        manager->GetAppsFlyerService()->ReportPurchase(System::String::New("555"), System::String::New("USD"));
}

void AppsFlyerDemoScript::DescribeScriptClass(ScriptRuntime::ClassBuilder<AppsFlyerDemoScript>& b)
{
    b.Name("", "AppsFlyerDemoScript").Base<DivivUvozev::MonoBehaviour>().Method<&AppsFlyerDemoScript::Start>("Start");
}
