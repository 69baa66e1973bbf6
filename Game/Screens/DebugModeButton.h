#pragma once
// DebugModeButton: the switch of the game's debug mode, off until turned on.
#include "Platform/ScriptRuntime/Registration.h"

class DebugModeButton : public System::Object
{
public:
    static inline bool isDebugMode = false;
    static bool IsDebugMode() { return isDebugMode; }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<DebugModeButton>& b);
};
