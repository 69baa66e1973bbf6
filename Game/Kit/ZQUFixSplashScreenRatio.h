#pragma once
// ZQUFixSplashScreenRatio: on Android only, widens its object by 1.2 along x.
#include "ScriptAPI/Core/MonoBehaviour.h"

class ZQUFixSplashScreenRatio : public DivivUvozev::MonoBehaviour
{
public:
    void Awake();
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ZQUFixSplashScreenRatio>& b);
};
