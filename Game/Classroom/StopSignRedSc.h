#pragma once
// StopSignRedSc: the stop sign a classmate shows while it blocks copying.
// Here only what the classmate calls: the parent it follows and the touch
// release, which does nothing.
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Core/Transform.h"

class StopSignRedSc : public DivivUvozev::MonoBehaviour
{
public:
    Ref<DivivUvozev::Transform> _parentTransform;

    void SetInitialTransform(Ref<DivivUvozev::Transform> parent) { _parentTransform = std::move(parent); }
    void GoDown() {}

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<StopSignRedSc>& b)
    {
        b.Name("", "StopSignRedSc")
            .Base<DivivUvozev::MonoBehaviour>()
            .Field("_parentTransform", &StopSignRedSc::_parentTransform,
                   ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
            .template Method<&StopSignRedSc::SetInitialTransform>("SetInitialTransform")
            .template Method<&StopSignRedSc::GoDown>("GoDown");
    }
};
