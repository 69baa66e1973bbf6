#pragma once
// DebugWindow: the level's debug window. Here only the flag the classmate
// raises when it repairs a lost power-up link.
#include "ScriptAPI/Core/MonoBehaviour.h"

class DebugWindow : public DivivUvozev::MonoBehaviour
{
public:
    static inline bool unexpectedCaseHappened = false;

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<DebugWindow>& b)
    {
        b.Name("", "DebugWindow").Base<DivivUvozev::MonoBehaviour>().StaticField("unexpectedCaseHappened", &DebugWindow::unexpectedCaseHappened);
    }
};
