/*
 * Gathers the UI registrations into one function and hands it, paired with the wrappers'
 * self-test, to the core bindings as a single area.
 */
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "Runtime/ScriptBindings/UI/UIBindings.h"
#include "ScriptAPI/UI/UIInternalCalls.h"

void RegisterUIInternalCalls()
{
    RegisterRectTransformBindings();
    RegisterCanvasBindings();
    RegisterFontBindings();
    RegisterTextGeneratorBindings();
    RegisterCanvasGroupBindings();
    RegisterCanvasRendererBindings();
}

void InstallUIBindings() { AddInternalCallArea({&RegisterUIInternalCalls, &DivivUvozev::CheckUIInternalCalls}); }
