#pragma once
// LoadingMsg: the full-screen loading overlay. At start it spreads a 2D
// trigger over the whole screen, so touches do not reach objects behind
// it, and sits just in front of the main camera. Nothing here removes it.
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class LoadingMsg : public DivivUvozev::MonoBehaviour
{
public:
    void Start();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<LoadingMsg>& b);

private:
    void UpdateCollider();
    void UpdatePos();
};
