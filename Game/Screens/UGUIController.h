#pragma once
// UGUIController: the game's UI controller. Here only the screen aspect the
// UI is laid out for, which the first fitted camera records.
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class UGUIController : public DivivUvozev::MonoBehaviour
{
public:
    static inline float originalAspect = 0;  // 0 until a camera records it

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<UGUIController>& b);
};
