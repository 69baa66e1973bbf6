#include "ScriptAPI/IMGUI/GUIUtility.h"
#include "ScriptAPI/IMGUI/GUIContent.h"
#include "ScriptAPI/IMGUI/IMGUIInternalCalls.h"

namespace DivivUvozev
{
namespace
{
InternalCall<Ref<System::String>()> s_GetSystemCopyBuffer{"DivivUvozev.GUIUtility::get_systemCopyBuffer()"};
InternalCall<void(System::String*)> s_SetSystemCopyBuffer{"DivivUvozev.GUIUtility::set_systemCopyBuffer(System.String)"};

InternalCallSlot* const kGUIUtilitySlots[] = {&s_GetSystemCopyBuffer, &s_SetSystemCopyBuffer};
} // namespace

InternalCallList GUIUtilityInternalCalls() { return kGUIUtilitySlots; }

Ref<System::String> GUIUtility::systemCopyBuffer() { return s_GetSystemCopyBuffer(); }
void GUIUtility::set_systemCopyBuffer(Ref<System::String> value) { s_SetSystemCopyBuffer(value.Get()); }

void GUIContent::DescribeScriptClass(ScriptRuntime::ClassBuilder<GUIContent>& b)
{
    b.Name("DivivUvozev", "GUIContent").Flags(ScriptRuntime::kClassSerializable).Field("m_Text", &GUIContent::m_Text,
                                                                                      ScriptRuntime::kFieldPrivate);
}
} // namespace DivivUvozev
