#pragma once
// ActivateIfDebug: its direct children are active exactly while debug mode is on.
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class ActivateIfDebug : public DivivUvozev::MonoBehaviour
{
public:
    void Update();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ActivateIfDebug>& b);
};
