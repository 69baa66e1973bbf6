#pragma once
// DeltaDNAUIClick: reports a press of an end-of-level popup's button with
// the popup's rewarded-video offer and the current level.
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class DeltaDNAUIClick : public DivivUvozev::MonoBehaviour
{
public:
    bool hasFailed = false;
    Ref<System::String> buttonName = System::String::Empty();

    void OnMouseUpAsButton() { Report(); }
    void OnClick() { Report(); }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<DeltaDNAUIClick>& b);

private:
    void Report();
};
