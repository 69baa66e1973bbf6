#pragma once
// ProgressBarFrameSc: the frame of the progress bars, on the object tagged
// "ProgBarFrame". Here only the class the classmates look up.
#include "ScriptAPI/Core/MonoBehaviour.h"

class ProgressBarFrameSc : public DivivUvozev::MonoBehaviour
{
public:
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ProgressBarFrameSc>& b)
    {
        b.Name("", "ProgressBarFrameSc").Base<DivivUvozev::MonoBehaviour>();
    }
};
