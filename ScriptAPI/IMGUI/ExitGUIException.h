#pragma once
// Raised by OnGUI code to end its pass early, directly or as the inner
// exception of another; GUIUtility.EndGUIFromException consumes it.
#include "Platform/ScriptRuntime/Exception.h"

namespace DivivUvozev
{
class ExitGUIException : public System::Exception {};
} // namespace DivivUvozev
