#pragma once
// Mate: a classmate the hero copies from. Here only the reset the level
// controller runs on every classmate when the hero is caught.
#include "ScriptAPI/Core/MonoBehaviour.h"

class Mate : public DivivUvozev::MonoBehaviour
{
public:
    void ResetMate() {}

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Mate>& b)
    {
        b.Name("", "Mate").Base<DivivUvozev::MonoBehaviour>().template Method<&Mate::ResetMate>("ResetMate");
    }
};
