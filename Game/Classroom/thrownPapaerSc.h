#pragma once
// thrownPapaerSc: the paper the athletic classmate throws. Here only the
// throw its animation event starts.
#include "ScriptAPI/Core/MonoBehaviour.h"

class thrownPapaerSc : public DivivUvozev::MonoBehaviour
{
public:
    void ThrowPaper() {}

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<thrownPapaerSc>& b)
    {
        b.Name("", "thrownPapaerSc").Base<DivivUvozev::MonoBehaviour>().template Method<&thrownPapaerSc::ThrowPaper>("ThrowPaper");
    }
};
