#pragma once
// DemoZoltScript: starts the SDK, sets the life-cycle manager's session
// and restart times, and logs the bundle version, the SDK's readiness and
// the first resume state.
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "Sdk/Scripts/AppLifeCycleResumeState.h"
#include "Sdk/Scripts/IZoltAppLifeCycleManager.h"
#include "Sdk/Scripts/ZoltInterface.h"

class DemoZoltScript : public DivivUvozev::MonoBehaviour
{
public:
    Brenvik::Plugins::ZOLT::InterfaceRef<Brenvik::Plugins::ZOLT::IZoltAppLifeCycleManager> _appLifeCycleMgr;

    void Start();
    void onZoltReady();
    void onZoltResumeEvent(Brenvik::Plugins::ZOLT::AppLifeCycleResumeState state);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<DemoZoltScript>& b);
};
