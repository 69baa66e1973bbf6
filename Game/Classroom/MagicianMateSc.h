#pragma once
// MagicianMateSc: the magician's behaviour beside its Mate. Here only the
// call the classmate makes after the player continued a failed level.
#include "ScriptAPI/Core/MonoBehaviour.h"

class MagicianMateSc : public DivivUvozev::MonoBehaviour
{
public:
    void ContinueMagician() {}

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<MagicianMateSc>& b)
    {
        b.Name("", "MagicianMateSc")
            .Base<DivivUvozev::MonoBehaviour>()
            .template Method<&MagicianMateSc::ContinueMagician>("ContinueMagician");
    }
};
