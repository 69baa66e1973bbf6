#pragma once
// ZQUFlurryButtonPressedSc: a scene button that logs a fixed analytics event
// with one parameter when a touch goes down on it.
#include "ScriptAPI/Core/MonoBehaviour.h"

class ZQUFlurryButtonPressedSc : public DivivUvozev::MonoBehaviour
{
public:
    Ref<System::String> flurryEvent;
    Ref<System::String> flurryParameter;
    Ref<System::String> flurryParameterValue;

    void Start() {}
    void OnMouseUpAsButton() {}
    // A null parameter name raises before anything is logged.
    void OnMouseDown();
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ZQUFlurryButtonPressedSc>& b);
};
