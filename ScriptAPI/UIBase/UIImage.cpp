/*
 * Finds or creates the UI script image, registers UIBehaviour into it once, and keeps one list of
 * static-field resets for the UI modules, filled by AddUIImageReset and run by
 * ResetUIImageStatics.
 */
#include "ScriptAPI/UIBase/UIImage.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "ScriptAPI/Core/StaticsResetList.h"
#include "ScriptAPI/UIBase/UIBehaviour.h"

namespace DivivUvozev::UI
{
ScriptRuntime::Image& UIImage()
{
    // Looked up by name on each call, so no pointer is cached here; creation happens only when the
    // lookup gives null.
    if (ScriptRuntime::Image* image = ScriptRuntime::OpenAssembly("DivivUvozev.UI.dll"))
        return *image;
    return ScriptRuntime::CreateImage("DivivUvozev.UI.dll");
}

namespace
{
StaticsResetList s_Resets;
} // namespace

void AddUIImageReset(void (*reset)()) { s_Resets.Add(reset); }

void ResetUIImageStatics() { s_Resets.Run(); }

void RegisterUIBaseClasses()
{
    // The UIBehaviour shell, kept by the runtime's state, says whether this ran.
    if (ScriptRuntime::ClassOf<EventSystems::UIBehaviour>()->registered)
        return;
    ScriptRuntime::RegisterClass<EventSystems::UIBehaviour>(UIImage());
}
} // namespace DivivUvozev::UI
