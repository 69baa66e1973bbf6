#pragma once
// AngerMeterFrontSc: the front of a classmate's anger meter, which shows
// the progress of the chunk being copied. Here only the reset the
// classmate runs when the hero leaves it: the unfinished chunk is lost.
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class AngerMeterFrontSc : public DivivUvozev::MonoBehaviour
{
public:
    float _copyValue = 0;

    void ResetCopyValue(Ref<DivivUvozev::GameObject>) { _copyValue = 0; }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<AngerMeterFrontSc>& b)
    {
        b.Name("", "AngerMeterFrontSc")
            .Base<DivivUvozev::MonoBehaviour>()
            .Field("_copyValue", &AngerMeterFrontSc::_copyValue, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
            .template Method<&AngerMeterFrontSc::ResetCopyValue>("ResetCopyValue");
    }
};
