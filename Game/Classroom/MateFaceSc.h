#pragma once
// MateFaceSc: a classmate's optional face object. Here only the face the
// classmate puts on when the hero leaves it.
#include "ScriptAPI/Core/MonoBehaviour.h"

class MateFaceSc : public DivivUvozev::MonoBehaviour
{
public:
    Ref<System::String> _currentFace;

    void AnimateFace(Ref<System::String> face, bool, float) { _currentFace = std::move(face); }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<MateFaceSc>& b)
    {
        b.Name("", "MateFaceSc")
            .Base<DivivUvozev::MonoBehaviour>()
            .Field("_currentFace", &MateFaceSc::_currentFace, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
            .template Method<&MateFaceSc::AnimateFace>("AnimateFace");
    }
};
