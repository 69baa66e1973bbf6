#pragma once
// BackButtonController: the back key does nothing in this game; the
// component removes itself as soon as it wakes.
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class BackButtonController : public DivivUvozev::MonoBehaviour
{
public:
    void Awake();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<BackButtonController>& b);
};
