#pragma once
// AppsFlyerDemoScript: starts the SDK and reports one purchase through the
// attribution facade.
#include "ScriptAPI/Core/MonoBehaviour.h"

class AppsFlyerDemoScript : public DivivUvozev::MonoBehaviour
{
public:
    void Start();
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<AppsFlyerDemoScript>& b);
};
