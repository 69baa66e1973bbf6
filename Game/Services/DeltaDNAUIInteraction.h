#pragma once
// DeltaDNAUIInteraction: reports a press of an interface button. Mouse-up
// reports only for buttons of the old interface (oldUI).
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class DeltaDNAUIInteraction : public DivivUvozev::MonoBehaviour
{
public:
    Ref<System::String> Location;
    Ref<System::String> ButtonName;
    Ref<System::String> UIType;
    bool oldUI = false;

    void OnClick();
    void OnMouseUpAsButton();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<DeltaDNAUIInteraction>& b);
};
