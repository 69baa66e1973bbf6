#include "Runtime/Base/Log.h"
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
    for (const std::string& failure : DivivUvozev::CheckUIInternalCalls())
        ErrorString(failure);
}
