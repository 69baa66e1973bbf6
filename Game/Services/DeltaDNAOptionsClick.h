#pragma once
// DeltaDNAOptionsClick: reports an option change when its button is pressed.
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class DeltaDNAOptionsClick : public DivivUvozev::MonoBehaviour
{
public:
    Ref<System::String> optionName;
    Ref<System::String> action;

    void OnMouseUpAsButton() { Report(); }
    void OnClick() { Report(); }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<DeltaDNAOptionsClick>& b);

private:
    void Report();
};
