#pragma once
// FirstToFinish: a completed popup's marker for finishing before any
// classmate left; it hides itself otherwise.
#include "ScriptAPI/Core/MonoBehaviour.h"

class FirstToFinish : public DivivUvozev::MonoBehaviour
{
public:
    void OnEnable();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<FirstToFinish>& b);
};
