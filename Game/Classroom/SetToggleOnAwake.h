/*
 * Sets the toggle's state through its setter in Awake, and registers that method with the script
 * runtime.
 */
#pragma once
// SetToggleOnAwake: switches its object's UI toggle on when it wakes.
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/UI/Controls/Toggle.h"

class SetToggleOnAwake : public DivivUvozev::MonoBehaviour
{
public:
    void Awake()
    {
        // The toggle is optional: on an object without one, the lookup yields null and Awake does
        // nothing.
        if (Ref<DivivUvozev::UI::Toggle> toggle = GetComponent<DivivUvozev::UI::Toggle>(); toggle != nullptr)
            toggle->set_isOn(true);
    }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<SetToggleOnAwake>& b)
    {
        b.Name("", "SetToggleOnAwake").Base<DivivUvozev::MonoBehaviour>().Method<&SetToggleOnAwake::Awake>("Awake");
    }
};
