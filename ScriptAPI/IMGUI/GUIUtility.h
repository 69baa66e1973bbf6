#pragma once
// DivivUvozev.GUIUtility: the GUI pass hooks the engine calls (registered and
// completed by the core) and the process-wide copy buffer, the text that
// copy and paste exchange (not the operating system's pasteboard).
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/String.h"

namespace DivivUvozev
{
class GUIUtility : public System::Object
{
public:
    static void BeginGUI(int32_t, int32_t, int32_t) {}
    static void EndGUI(int32_t) {}
    static bool EndGUIFromException(Ref<System::Object> exception);

    static Ref<System::String> systemCopyBuffer();
    static void set_systemCopyBuffer(Ref<System::String> value);
};
} // namespace DivivUvozev
