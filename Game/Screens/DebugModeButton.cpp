#include "Game/Screens/DebugModeButton.h"

void DebugModeButton::DescribeScriptClass(ScriptRuntime::ClassBuilder<DebugModeButton>& b)
{
    b.Name("", "DebugModeButton").Method<&DebugModeButton::IsDebugMode>("get_IsDebugMode");
}
